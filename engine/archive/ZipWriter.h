// SPDX-License-Identifier: MIT
#pragma once

#include "engine/archive/ZipResult.h"

#include <filesystem>
#include <string>
#include <vector>

namespace velmora::engine {

/// Creates ZIP archives from files on disk, under entry paths chosen by the caller.
///
/// Pictures and other already-compressed files are stored as they are; everything else is deflated.
/// The archive file is replaced only once it has been written whole: a failure leaves an existing file
/// at that path untouched.
class ZipWriter {
public:
    struct Entry {
        std::string name;             ///< path inside the archive, "/"-separated, relative
        std::filesystem::path source; ///< the file whose bytes the entry holds
    };

    /// Writes `archive` with the given entries, in order. Entry names must pass the same checks that
    /// extraction applies, so that every archive written here also unpacks.
    static ZipResult write(const std::filesystem::path& archive, const std::vector<Entry>& entries);

    /// Writes `archive` from files of `folder`: each relative path becomes the entry `prefix` + path.
    static ZipResult writeFolder(const std::filesystem::path& archive, const std::filesystem::path& folder,
                                 const std::vector<std::string>& relativePaths,
                                 const std::string& prefix = {});
};

} // namespace velmora::engine
