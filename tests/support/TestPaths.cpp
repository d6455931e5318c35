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

// CTest sets the variables, but only the first entry of its environment list reaches the tests; the
// trees known at build time stand in for them.
std::filesystem::path sourceDir()
{
    return fromEnv("VELMORA_SOURCE_DIR", VELMORA_BUILT_SOURCE_DIR);
}
std::filesystem::path binaryDir()
{
    return fromEnv("VELMORA_BINARY_DIR", VELMORA_BUILT_BINARY_DIR);
}
std::filesystem::path resourcesDir()
{
    return sourceDir() / "resources";
}

} // namespace velmora::test
