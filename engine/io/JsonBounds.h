// SPDX-License-Identifier: MIT
#pragma once

#include <nlohmann/json.hpp>

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace velmora::engine::io {

/// How much JSON from outside may take: its size in bytes and how deep arrays and objects nest.
///
/// Decoding keeps every value in memory and copying or printing one recurses once per level, so a
/// small text nested a hundred thousand levels deep would exhaust the stack long after it was read.
/// Refusing it while it is still text keeps every later step within bounds.
struct JsonLimits {
    static constexpr int DefaultMaxDepth = 64;
    static constexpr std::size_t DefaultMaxBytes = 16u * 1024 * 1024;

    int maxDepth = DefaultMaxDepth;
    std::size_t maxBytes = DefaultMaxBytes;
};

/// What decoding a JSON text gave: the value (member order kept), or why there is none.
struct JsonParse {
    nlohmann::ordered_json value;
    /// "not valid JSON (at byte N)", "not valid JSON (larger than N bytes)" or
    /// "not valid JSON (nested deeper than N levels)"; empty when the text decoded.
    std::string error;
    bool beyondLimits = false; ///< refused for its size or nesting, not for its syntax
    bool ok() const { return error.empty(); }
};

/// Decodes a whole JSON text within the limits. Never throws; a text beyond a limit is refused as
/// malformed before anything is decoded.
JsonParse parseJson(std::string_view text, const JsonLimits& limits = {});

/// Decodes a text that must hold a JSON object, as readJsonObject() reads a file: no object and the
/// reason in `problem` ("not valid JSON", "not a JSON object", or parseJson()'s error for a text
/// beyond a limit). Never throws.
std::optional<nlohmann::ordered_json> parseJsonObject(std::string_view text, std::string& problem,
                                                      const JsonLimits& limits = {});

/// The error of a text refused for being larger than `maxBytes`, as parseJson() words it.
std::string tooLarge(std::size_t maxBytes);

/// How deep the arrays and objects of the text nest (0 for a scalar), counted without decoding and
/// stopping as soon as `stopAbove` is passed. Brackets inside strings do not count.
int jsonNesting(std::string_view text, int stopAbove);

} // namespace velmora::engine::io
