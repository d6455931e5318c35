// SPDX-License-Identifier: MIT
#include "engine/io/JsonBounds.h"

#include <cstring>

namespace velmora::engine::io {

using json = nlohmann::ordered_json;

std::string tooLarge(std::size_t maxBytes)
{
    return "not valid JSON (larger than " + std::to_string(maxBytes) + " bytes)";
}

int jsonNesting(std::string_view text, int stopAbove)
{
    int depth = 0;
    int deepest = 0;
    const char* at = text.data();
    const char* const end = at + text.size();
    while (at < end) {
        switch (*at++) {
        case '"':
            // Strings are most of a shop's text: jump from quote to quote, and a quote behind an odd
            // run of backslashes is escaped. A string left open holds the rest of the text.
            for (;;) {
                const auto* quote =
                    static_cast<const char*>(std::memchr(at, '"', static_cast<std::size_t>(end - at)));
                if (!quote)
                    return deepest;
                const char* run = quote;
                while (run > at && run[-1] == '\\')
                    --run;
                at = quote + 1;
                if ((quote - run) % 2 == 0)
                    break;
            }
            break;
        case '[':
        case '{':
            if (++depth > deepest) {
                deepest = depth;
                if (deepest > stopAbove)
                    return deepest;
            }
            break;
        case ']':
        case '}':
            // Unbalanced closers are the parser's to refuse; they never lower the count below zero.
            if (depth > 0)
                --depth;
            break;
        default:
            break;
        }
    }
    return deepest;
}

JsonParse parseJson(std::string_view text, const JsonLimits& limits)
{
    JsonParse result;
    if (text.size() > limits.maxBytes) {
        result.error = tooLarge(limits.maxBytes);
        result.beyondLimits = true;
        return result;
    }
    if (jsonNesting(text, limits.maxDepth) > limits.maxDepth) {
        result.error = "not valid JSON (nested deeper than " + std::to_string(limits.maxDepth) + " levels)";
        result.beyondLimits = true;
        return result;
    }
    try {
        result.value = json::parse(text);
    } catch (const json::parse_error& e) {
        result.value = nullptr;
        result.error = "not valid JSON (at byte " + std::to_string(e.byte) + ")";
    } catch (const json::exception& e) {
        // A number beyond the range of a double is refused with another kind of exception.
        result.value = nullptr;
        result.error = std::string("not valid JSON (") + e.what() + ")";
    }
    return result;
}

std::optional<json> parseJsonObject(std::string_view text, std::string& problem, const JsonLimits& limits)
{
    JsonParse parsed = parseJson(text, limits);
    if (!parsed.ok()) {
        // A bound names itself: "not valid JSON" alone would send the reader looking for a typo.
        problem = parsed.beyondLimits ? parsed.error : "not valid JSON";
        return std::nullopt;
    }
    if (!parsed.value.is_object()) {
        problem = "not a JSON object";
        return std::nullopt;
    }
    return std::move(parsed.value);
}

} // namespace velmora::engine::io
