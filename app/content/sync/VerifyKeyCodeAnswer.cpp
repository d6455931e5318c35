// SPDX-License-Identifier: MIT
#include "app/content/sync/VerifyKeyCodeAnswer.h"

#include "engine/net/S3Addressing.h"

namespace velmora::app {

// Builds the verification request and sorts the reply into found, unknown or failure. decode
// starts from Failure and returns early at the first check that does not hold, so the id and the
// result are complete only when kind is Found.
VerifyKeyCodeAnswer VerifyKeyCodeAnswer::decode(const std::string& body, const engine::io::JsonLimits& limits)
{
    VerifyKeyCodeAnswer answer;
    const engine::io::JsonParse parsed = engine::io::parseJson(body, limits);
    const nlohmann::ordered_json& decoded = parsed.value;
    if (!parsed.ok() || !decoded.is_object() || !decoded.contains("code"))
        return answer;
    const auto& code = decoded["code"];
    // Guards get<double>, which throws on a text. Reading as double lets 200 and 200.0 both pass,
    // while "200" stays a Failure.
    const bool isNumber = code.is_number();
    if (isNumber && code.get<double>() == 404) {
        answer.kind = Kind::Unknown;
        return answer;
    }
    if (!isNumber || code.get<double>() != 200 || !decoded.contains("result") ||
        !decoded["result"].is_object())
        return answer;
    const auto& result = decoded["result"];
    if (!result.contains("id"))
        return answer;
    const auto& id = result["id"];
    // An id of 7 and an id of "7" both become "7". A fraction, a null or an empty text leaves
    // shopId empty and so ends as a Failure.
    if (id.is_string())
        answer.shopId = id.get<std::string>();
    else if (id.is_number_integer())
        answer.shopId = id.dump();
    if (answer.shopId.empty())
        return answer;
    answer.kind = Kind::Found;
    answer.result = result;
    return answer;
}

engine::HttpRequest VerifyKeyCodeAnswer::request(const std::string& wsVelmoraURL, const std::string& code,
                                                 double timeoutMs, std::optional<std::int64_t> maxBytes)
{
    engine::HttpRequest request;
    request.method = "POST";
    std::string base = wsVelmoraURL;
    // Both "host" and "host/" give "host/VerifyKeyCode".
    while (!base.empty() && base.back() == '/')
        base.pop_back();
    request.url = base + "/VerifyKeyCode";
    request.headers = {{"Content-Type", "application/x-www-form-urlencoded"}};
    request.body = "keycode=" + formEncode(code);
    request.timeoutMs = timeoutMs;
    request.maxBodyBytes = maxBytes;
    return request;
}

std::string VerifyKeyCodeAnswer::formEncode(const std::string& value)
{
    return engine::uriEncode(value, false);
}

} // namespace velmora::app
