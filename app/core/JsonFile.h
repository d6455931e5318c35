// SPDX-License-Identifier: MIT
#pragma once

#include <nlohmann/json.hpp>

#include <filesystem>
#include <optional>
#include <string>

namespace velmora::app {

/// What reading a JSON file gave: the decoded value, or why there is none.
struct JsonReadResult {
    enum class Status { Ok, Missing, Unreadable, Malformed };
    Status status = Status::Missing;
    nlohmann::ordered_json value;
    std::string error; ///< names the file and the problem; empty when Ok
    bool ok() const { return status == Status::Ok; }
};

/// Reads and decodes a whole JSON file. Never throws.
JsonReadResult readJsonFile(const std::filesystem::path& path);

/// Replaces the file with the bytes in one step: a crash mid-write leaves the old file or the new one,
/// never a torn one. Returns an error text naming the file, or nothing on success.
std::optional<std::string> writeFileAtomically(const std::filesystem::path& path, const std::string& bytes);

/// Writes the JSON value atomically; indent < 0 gives compact output.
std::optional<std::string> writeJsonFile(const std::filesystem::path& path,
                                         const nlohmann::ordered_json& value, int indent);

} // namespace velmora::app
