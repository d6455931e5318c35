// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <filesystem>
#include <limits>
#include <optional>
#include <string>

namespace velmora::engine::io {

/// What reading a whole file gave: its bytes, or why there are none.
struct WholeFileRead {
    std::optional<std::string> bytes;
    std::string reason;    ///< "no such file", "not a file", "larger than the limit", the system's text
    bool missing = false;  ///< there is no file at the path (nor a folder on the way)
    bool tooLarge = false; ///< the file holds more than the limit; nothing of it was read
};

/// Reads a regular file whole when it holds at most `maxBytes`. Never throws. One lookup of the path
/// serves the kind, the size and the read: loading a shop reads thousands of small files, and every
/// further lookup costs about as much as reading one of them.
WholeFileRead readWholeFileWithin(const std::filesystem::path& path,
                                  std::size_t maxBytes = std::numeric_limits<std::size_t>::max());

/// The whole content of a regular file, or nothing when it is missing, not a file or cannot be read;
/// then `reason`, when given, says why ("no such file", "not a file", the system's error text).
/// Never throws.
std::optional<std::string> readWholeFile(const std::filesystem::path& path, std::string* reason = nullptr);

} // namespace velmora::engine::io
