// SPDX-License-Identifier: MIT
#pragma once

#include "httpserver/ApiAnswer.h"

#include <set>
#include <string>
#include <string_view>

namespace velmora::service {

class RequestRecorder;

/// A local stand-in for the push service's REST request that notifies a segment of devices:
/// POST /api/v1/notifications with "Authorization: Basic <REST key>" and a JSON message holding
/// "app_id", "included_segments", "contents" (with "en") and optionally "data". It checks the key and
/// the message, answers 200 with a notification id, and records every message it receives (never the
/// key). No devices stand behind it, so "recipients" is always 0.
class PushSandbox {
public:
    struct Settings {
        std::string restKey;
        /// The application ids accepted; empty accepts any.
        std::set<std::string> appIds;
    };

    PushSandbox(Settings settings, RequestRecorder& recorder);

    http::ApiAnswer sendNotification(std::string_view authorization, std::string_view contentType,
                                     std::string_view body);

private:
    Settings m_settings;
    RequestRecorder& m_recorder;
};

} // namespace velmora::service
