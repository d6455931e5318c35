// SPDX-License-Identifier: MIT
#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace velmora::engine::io {

/// The whole content of a regular file, or nothing when it is missing, not a file or cannot be read;
/// then `reason`, when given, says why ("no such file", "not a file", the system's error text).
/// Never throws.
std::optional<std::string> readWholeFile(const std::filesystem::path& path, std::string* reason = nullptr);

} // namespace velmora::engine::io
