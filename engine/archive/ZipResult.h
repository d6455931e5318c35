// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include <vector>

namespace velmora::engine {

/// Why an archive operation failed.
enum class ZipError {
    None,
    CannotOpen,  ///< the archive or a source file is missing or unreadable
    Corrupt,     ///< the archive is not a valid ZIP, or an entry fails its checks while reading
    UnsafeEntry, ///< an entry is absolute, climbs with "..", is a link, or would land outside the destination
    TooLarge,    ///< the archive unpacks to more than the allowed size
    WriteFailed, ///< a file could not be written or moved into place
    OffTarget,   ///< every file lies outside the required folder: the archive is not for it
};

/// The outcome of one archive operation: an error kind and a message for logs and dialogs.
struct ZipResult {
    ZipError error = ZipError::None;
    std::string message;
    std::vector<std::string> skipped; ///< entries left out as outside the required folder

    bool isError() const { return error != ZipError::None; }
    static ZipResult ok() { return {}; }
    static ZipResult failure(ZipError error, std::string message) { return {error, std::move(message), {}}; }
};

} // namespace velmora::engine
