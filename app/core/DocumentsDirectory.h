// SPDX-License-Identifier: MIT
#pragma once

#include <filesystem>

namespace velmora::app {

/// Deletes every file below the directory, at every depth, and leaves the folders, emptied. A file
/// that cannot be deleted, or a folder that cannot be read, is left and the walk goes on. Links are
/// removed, never followed, so nothing outside the directory is touched. Returns how many entries
/// could not be deleted or read.
int deleteFilesBelow(const std::filesystem::path& directory);

/// Removes what writes cut short by the end of the process left in the documents directory: every
/// file, at any depth, named as the app names a file while it is being written (engine/io's
/// TemporaryName.h), and the archive extractor's staging folder at its top. Nothing reads them, but
/// they would pile up kill after kill. Any other file stays, links are neither followed nor removed,
/// and what cannot be read or removed is passed over. Run at start, before anything writes there.
/// Returns how many were removed.
int removeInterruptedWrites(const std::filesystem::path& documents);

} // namespace velmora::app
