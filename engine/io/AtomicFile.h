// SPDX-License-Identifier: MIT
#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace velmora::engine::io {

/// Replaces the file with the bytes in one step: they are written beside it, flushed to disk, then
/// renamed over it, so a crash mid-write leaves the old file or the new one, never a torn one (and,
/// beside it, a temporary file named as TemporaryName.h says, which the next start may remove).
/// Returns an error text naming the file, or nothing on success. Never throws.
std::optional<std::string> writeFileAtomically(const std::filesystem::path& path, const std::string& bytes);

} // namespace velmora::engine::io
