// SPDX-License-Identifier: MIT
#include "tests/support/TestPaths.h"

#include <cstdlib>

namespace velmora::test {

namespace {
std::filesystem::path fromEnv(const char* name, const char* fallback)
{
    const char* value = std::getenv(name);
    return value && *value ? std::filesystem::path(value) : std::filesystem::path(fallback);
}
} // namespace

std::filesystem::path sourceDir() { return fromEnv("VELMORA_SOURCE_DIR", VELMORA_SOURCE_DIR_DEFAULT); }
std::filesystem::path binaryDir() { return fromEnv("VELMORA_BINARY_DIR", VELMORA_BINARY_DIR_DEFAULT); }
std::filesystem::path resourcesDir() { return sourceDir() / "resources"; }

} // namespace velmora::test
