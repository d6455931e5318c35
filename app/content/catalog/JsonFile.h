// SPDX-License-Identifier: MIT
#pragma once

#include <nlohmann/json.hpp>

#include <filesystem>
#include <optional>
#include <string>

namespace velmora::app {

/// Reads and decodes a file that must hold a JSON object (member order kept). Never throws: a missing,
/// unreadable or undecodable file, or one holding another kind of value, gives no object and the
/// reason in `problem` ("missing or unreadable", "not valid JSON", "not a JSON object").
std::optional<nlohmann::ordered_json> readJsonObject(const std::filesystem::path& file, std::string& problem);

} // namespace velmora::app
