// SPDX-License-Identifier: MIT
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace velmora::engine::io {

/// The one name every write that replaces a file whole gives its file while it is being written:
/// "<name>.part-XXXXXX" beside the file it will replace, the X six random letters or digits. It is
/// renamed over its place once complete and removed on failure, so only a process that ended
/// mid-write leaves one; nothing ever reads such a file as content.
inline constexpr std::string_view TemporaryMarker = ".part-";

/// "<target>.part-XXXXXX", the template that mkstemp and QTemporaryFile fill in.
std::string temporaryTemplate(const std::filesystem::path& target);

/// Whether the file name is one that temporaryTemplate() yields once filled in: a name, the marker,
/// then exactly six letters or digits.
bool isTemporaryName(std::string_view fileName);

} // namespace velmora::engine::io
