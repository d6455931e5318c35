// SPDX-License-Identifier: MIT
#pragma once

#include <filesystem>
#include <optional>
#include <string_view>

namespace velmora::engine {

/// The checks that keep an archive entry inside the folder it unpacks into.
class ZipEntryPath {
public:
    /// The entry's name as a relative path, or nothing when the name is unsafe: empty, absolute (a
    /// leading "/" or "\", or a drive letter), or holding a ".." component. "\" counts as a separator
    /// too, as archives made on some systems use it. Empty and "." components are dropped, so a name
    /// such as "./" gives the empty path.
    static std::optional<std::filesystem::path> relativePath(std::string_view name);

    /// True when the entry name denotes a folder (it ends with "/").
    static bool isFolder(std::string_view name) { return !name.empty() && name.back() == '/'; }
};

} // namespace velmora::engine
