// SPDX-License-Identifier: MIT
#include "service/sandboxes/PushSandbox.h"

#include "engine/io/JsonBounds.h"
#include "httpserver/FormData.h"
#include "httpserver/HttpServing.h"
#include "service/sandboxes/RandomId.h"
#include "service/sandboxes/RequestRecorder.h"

#include <algorithm>

namespace velmora::service {

namespace {

using Json = nlohmann::ordered_json;

http::ApiAnswer refused(int status, const std::string& message)
{
    return {status, {{"errors", {message}}}};
}

// Why the push service would refuse the message, or an empty text.
std::string problemWith(const Json& message, const std::set<std::string>& appIds)
{
    if (!message.is_object())
        return "the body must be a JSON object";
    if (!message.contains("app_id") || !message["app_id"].is_string())
        return "app_id must be a text";
    // An empty set turns this check off.
    if (!appIds.empty() && !appIds.count(message["app_id"].get<std::string>()))
        return "app_id is not an application of this service";
    // The list needs at least one entry, and a single entry that is not a string spoils it.
    const auto segments = message.find("included_segments");
    if (segments == message.end() || !segments->is_array() || segments->empty() ||
        !std::all_of(segments->begin(), segments->end(), [](const Json& s) { return s.is_string(); }))
        return "included_segments must be a list of segment names";
    const auto contents = message.find("contents");
    if (contents == message.end() || !contents->is_object() || !contents->contains("en") ||
        !(*contents)["en"].is_string())
        return "contents must hold an English text under en";
    // Data may be absent, but when present it must be an object, so a null is refused too.
    if (message.contains("data") && !message["data"].is_object())
        return "data must be an object";
    return {};
}

} // namespace

// The recorder is kept by reference and has to outlive the sandbox.
PushSandbox::PushSandbox(Settings settings, RequestRecorder& recorder)
    : m_settings(std::move(settings))
    , m_recorder(recorder)
{
}

http::ApiAnswer PushSandbox::sendNotification(std::string_view authorization, std::string_view contentType,
                                              std::string_view body)
{
    const bool authorized = authorization == "Basic " + m_settings.restKey;
    Json entry = {
        {"path", "/api/v1/notifications"}, {"authorized", authorized}, {"content_type", contentType}};
    const engine::io::JsonParse parsed = engine::io::parseJson(body);
    const Json& message = parsed.value;
    entry["body"] = parsed.ok() ? message : Json(std::string(body));
    const auto answer = [&](http::ApiAnswer result) {
        entry["status"] = result.status;
        m_recorder.record(entry);
        return result;
    };
    if (!authorized)
        return answer(refused(401, "the REST API key is missing or wrong"));
    if (!http::hasMediaType(contentType, "application/json"))
        return answer(refused(400, "the body must be application/json"));
    if (!parsed.ok())
        return answer(refused(400, "the body is not JSON"));
    if (const std::string problem = problemWith(message, m_settings.appIds); !problem.empty())
        return answer(refused(400, problem));
    return answer({200, {{"id", randomUuid()}, {"recipients", 0}}});
}

} // namespace velmora::service
