// SPDX-License-Identifier: MIT
#pragma once

#include <nlohmann/json.hpp>

#include <filesystem>
#include <optional>
#include <string>

namespace velmora::shop {

using json = nlohmann::ordered_json;

struct JsonFileResult {
    json value;
    std::string error; ///< "<path>: <problem>" when the file could not be read or decoded
    bool ok() const { return error.empty(); }
};

JsonFileResult readJsonFile(const std::filesystem::path& path);
JsonFileResult parseJson(const std::string& text, const std::string& origin);

/// The whole content of a file, or nothing when it cannot be read.
std::optional<std::string> readWholeFile(const std::filesystem::path& path);

} // namespace velmora::shop
