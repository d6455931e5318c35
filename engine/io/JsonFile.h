// SPDX-License-Identifier: MIT
#pragma once

#include "engine/io/AtomicFile.h"
#include "engine/io/JsonBounds.h"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <optional>
#include <string>

namespace velmora::engine::io {

/// What reading a JSON file gave: the decoded value (member order kept), or why there is none.
struct JsonReadResult {
    enum class Status { Ok, Missing, Unreadable, Malformed };
    Status status = Status::Missing;
    nlohmann::ordered_json value;
    std::string error;         ///< "<path>: <problem>"; empty when Ok
    bool beyondLimits = false; ///< Malformed for its size or nesting (see JsonLimits)
    bool empty = false;        ///< Malformed because the file holds no byte at all
    bool ok() const { return status == Status::Ok; }
    /// Missing, or empty: what a Recreatable write (see Durability) may leave after a crash.
    bool missingOrEmpty() const { return status == Status::Missing || empty; }
};

/// Reads and decodes a whole JSON file within the limits. Never throws. The error texts are
/// "<path>: cannot be read (no such file)", "<path>: cannot be read (<reason>)" and
/// "<path>: " followed by parseJson()'s error; a file beyond a limit is Malformed.
JsonReadResult readJsonFile(const std::filesystem::path& path, const JsonLimits& limits = {});

/// Reads a file that must hold a JSON object. Never throws: a missing, unreadable or undecodable file,
/// or one holding another kind of value, gives no object and the reason in `problem`
/// ("missing or unreadable", "not valid JSON", "not a JSON object", or parseJson()'s error for a
/// file beyond a limit), without the file's name.
std::optional<nlohmann::ordered_json> readJsonObject(const std::filesystem::path& path, std::string& problem,
                                                     const JsonLimits& limits = {});

/// The value as JSON text; indent < 0 gives compact output. Bytes that are not UTF-8 in a string
/// become U+FFFD instead of throwing: a local write must never fail on text that came from outside.
std::string jsonText(const nlohmann::ordered_json& value, int indent);

/// Writes the JSON value atomically (see writeFileAtomically), as jsonText() gives it.
std::optional<std::string> writeJsonFile(const std::filesystem::path& path,
                                         const nlohmann::ordered_json& value, int indent,
                                         Durability durability = Durability::Synced);

} // namespace velmora::engine::io
