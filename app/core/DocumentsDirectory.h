// SPDX-License-Identifier: MIT
#pragma once

#include <filesystem>

namespace velmora::app {

/// Deletes every file below the directory, at every depth, and leaves the folders, emptied. A file
/// that cannot be deleted, or a folder that cannot be read, is left and the walk goes on. Links are
/// removed, never followed, so nothing outside the directory is touched. Returns how many entries
/// could not be deleted or read.
int deleteFilesBelow(const std::filesystem::path& directory);

} // namespace velmora::app
