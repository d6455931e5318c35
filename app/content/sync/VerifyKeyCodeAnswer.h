// SPDX-License-Identifier: MIT
#pragma once

#include "engine/io/JsonBounds.h"
#include "engine/net/HttpClient.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <optional>
#include <string>

namespace velmora::app {

/// The verification request to the maker's web service, and what its answer means.
///
/// The answer is a JSON object: {"code": 200, "result": {"id": 7, "label": "...", ...}} for a known
/// code, {"code": 404} for an unknown one. Any other "code", an answer that is not a JSON object, and
/// a 200 whose "result" lacks a usable "id" all count as a failure of the service; so does an answer
/// beyond the bounds (too large, or nested too deep).
struct VerifyKeyCodeAnswer {
    enum class Kind { Found, Unknown, Failure };

    Kind kind = Kind::Failure;
    nlohmann::ordered_json result; ///< with Found: the shop's description, as it came
    std::string shopId;            ///< with Found: "id" of the result, as text

    static VerifyKeyCodeAnswer decode(const std::string& body, const engine::io::JsonLimits& limits = {});

    /// POST <base>/VerifyKeyCode with the form field "keycode"; an answer beyond `maxBytes` fails.
    static engine::HttpRequest request(const std::string& wsVelmoraURL, const std::string& code,
                                       double timeoutMs, std::optional<std::int64_t> maxBytes = std::nullopt);
    /// Form encoding of one value: unreserved characters as they are, every other byte as %XX.
    static std::string formEncode(const std::string& value);
};

} // namespace velmora::app
