// SPDX-License-Identifier: MIT
#include "engine/io/JsonFile.h"

#include "engine/io/WholeFile.h"

namespace velmora::engine::io {

using json = nlohmann::ordered_json;

// Reads JSON files into values and writes values back as text. A read goes through
// readWholeFileWithin() and then parseJson() under the same limits, and a failure at either step
// sets a status and an error that starts with the path. readJsonObject() builds on that result,
// accepts only objects and reports problems without the path. Writing makes the complete text
// first and hands it to writeFileAtomically().
JsonReadResult readJsonFile(const std::filesystem::path& path, const JsonLimits& limits)
{
    JsonReadResult result;
    // A file beyond the limit is refused before it is read: reading it would already take the memory
    // the limit is there to save.
    WholeFileRead read = readWholeFileWithin(path, limits.maxBytes);
    if (read.tooLarge) {
        result.status = JsonReadResult::Status::Malformed;
        result.beyondLimits = true;
        result.error = path.string() + ": " + tooLarge(limits.maxBytes);
        return result;
    }
    if (!read.bytes) {
        result.status = read.missing ? JsonReadResult::Status::Missing : JsonReadResult::Status::Unreadable;
        result.error = path.string() + ": cannot be read (" + read.reason + ")";
        return result;
    }
    const std::string& bytes = *read.bytes;
    JsonParse parsed = parseJson(bytes, limits);
    if (!parsed.ok()) {
        result.status = JsonReadResult::Status::Malformed;
        result.beyondLimits = parsed.beyondLimits;
        // Zero bytes fail to parse too, so an empty file arrives here as Malformed; this flag lets
        // missingOrEmpty() tell it from damaged content.
        result.empty = bytes.empty();
        result.error = path.string() + ": " + parsed.error;
        return result;
    }
    result.status = JsonReadResult::Status::Ok;
    result.value = std::move(parsed.value);
    return result;
}

std::optional<json> readJsonObject(const std::filesystem::path& path, std::string& problem,
                                   const JsonLimits& limits)
{
    JsonReadResult read = readJsonFile(path, limits);
    switch (read.status) {
    case JsonReadResult::Status::Ok:
        break;
    case JsonReadResult::Status::Missing:
    case JsonReadResult::Status::Unreadable:
        problem = "missing or unreadable";
        return std::nullopt;
    // The error reads "<path>: <problem>", so skipping the path's length plus 2 for the colon and
    // space leaves the problem: for "a.json" that is 8 characters.
    case JsonReadResult::Status::Malformed:
        // A bound names itself: "not valid JSON" alone would send the reader looking for a typo.
        problem = read.beyondLimits ? read.error.substr(path.string().size() + 2) : "not valid JSON";
        return std::nullopt;
    }
    if (!read.value.is_object()) {
        problem = "not a JSON object";
        return std::nullopt;
    }
    return std::move(read.value);
}

std::string jsonText(const json& value, int indent)
{
    return value.dump(indent < 0 ? -1 : indent, ' ', false, json::error_handler_t::replace);
}

std::optional<std::string> writeJsonFile(const std::filesystem::path& path, const json& value, int indent,
                                         Durability durability)
{
    return writeFileAtomically(path, jsonText(value, indent), durability);
}

} // namespace velmora::engine::io
