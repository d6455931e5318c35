// SPDX-License-Identifier: MIT
#pragma once

#include <filesystem>

namespace velmora::test {

/// The source tree's root (VELMORA_SOURCE_DIR when set, else the tree this was built from).
std::filesystem::path sourceDir();
/// The build tree's root (VELMORA_BINARY_DIR when set, else the one this was built in).
std::filesystem::path binaryDir();
/// The app's resource folder in the source tree.
std::filesystem::path resourcesDir();

} // namespace velmora::test
