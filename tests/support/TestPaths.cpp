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

// CTest's environment reaches only the first variable of a discovered test's list, so the build also
// compiles the trees' paths in.
std::filesystem::path sourceDir() { return fromEnv("VELMORA_SOURCE_DIR", VELMORA_TEST_SOURCE_DIR); }
std::filesystem::path binaryDir() { return fromEnv("VELMORA_BINARY_DIR", VELMORA_TEST_BINARY_DIR); }
std::filesystem::path resourcesDir() { return sourceDir() / "resources"; }

} // namespace velmora::test
