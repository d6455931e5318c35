// SPDX-License-Identifier: MIT
#include "engine/io/JsonFile.h"

#include "engine/io/WholeFile.h"

namespace velmora::engine::io {

using json = nlohmann::ordered_json;

JsonReadResult readJsonFile(const std::filesystem::path& path)
{
    JsonReadResult result;
    std::string reason;
    const std::optional<std::string> bytes = readWholeFile(path, &reason);
    if (!bytes) {
        std::error_code ec;
        const bool missing =
            std::filesystem::status(path, ec).type() == std::filesystem::file_type::not_found;
        result.status = missing ? JsonReadResult::Status::Missing : JsonReadResult::Status::Unreadable;
        result.error = path.string() + ": cannot be read (" + reason + ")";
        return result;
    }
    try {
        result.value = json::parse(*bytes);
    } catch (const json::parse_error& e) {
        result.status = JsonReadResult::Status::Malformed;
        result.value = nullptr;
        result.error = path.string() + ": not valid JSON (at byte " + std::to_string(e.byte) + ")";
        return result;
    } catch (const json::exception& e) {
        // A number beyond the range of a double is refused with another kind of exception.
        result.status = JsonReadResult::Status::Malformed;
        result.value = nullptr;
        result.error = path.string() + ": not valid JSON (" + e.what() + ")";
        return result;
    }
    result.status = JsonReadResult::Status::Ok;
    return result;
}

std::optional<json> readJsonObject(const std::filesystem::path& path, std::string& problem)
{
    JsonReadResult read = readJsonFile(path);
    switch (read.status) {
    case JsonReadResult::Status::Ok:
        break;
    case JsonReadResult::Status::Missing:
    case JsonReadResult::Status::Unreadable:
        problem = "missing or unreadable";
        return std::nullopt;
    case JsonReadResult::Status::Malformed:
        problem = "not valid JSON";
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

std::optional<std::string> writeJsonFile(const std::filesystem::path& path, const json& value, int indent)
{
    return writeFileAtomically(path, jsonText(value, indent));
}

} // namespace velmora::engine::io
