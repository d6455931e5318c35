// SPDX-License-Identifier: MIT
#pragma once

#include <filesystem>

namespace velmora::test {

/// The source tree's root (set by CTest as VELMORA_SOURCE_DIR).
std::filesystem::path sourceDir();
/// The build tree's root (set by CTest as VELMORA_BINARY_DIR).
std::filesystem::path binaryDir();
/// The app's resource folder in the source tree.
std::filesystem::path resourcesDir();

} // namespace velmora::test
