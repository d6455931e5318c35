// SPDX-License-Identifier: MIT
#pragma once

#include "app/core/DataContext.h"
#include "engine/io/JsonBounds.h"
#include "engine/net/HttpClient.h"

#include <nlohmann/json.hpp>

#include <functional>
#include <optional>
#include <string>

namespace velmora::app {

/// The check for a newer app: the version this build carries against the one published for the
/// stores (the public object "liveappversion/liveversion.json", {"version": 1.4}).
///
/// The app's version in the comparison is always the record built into this build (`current`). The
/// local copy "liveversion.json" follows it: written when missing, and written again when it holds an
/// older version than the build, so a copy left by an earlier version of the app can never make an
/// updated app look outdated and lock it behind the update dialog.
class AppVersionCheck {
public:
    using Callback = std::function<void(const std::optional<nlohmann::ordered_json>& published)>;

    AppVersionCheck(DataContext& data, engine::HttpClient& http, std::string publicEndpoint,
                    engine::io::JsonLimits limits = {});

    /// Reads the local copy, or writes it from `current`; an older copy is replaced.
    void fetchVersion();
    /// Writes `current` over a local copy read earlier that holds an older version.
    void mendLocalCopy();
    /// Fetches the published record; the callback gets it decoded, or nothing when no answer came or
    /// the answer is not a JSON object.
    void appVersionCheck(Callback callback);
    /// Fetches the published record and calls `onNewer` when it is higher than the app's version.
    void checkForUpdate(std::function<void()> onNewer);

    double appVersion() const { return versionOf(m_data.current()); }
    /// "version" of a record as a number; 1 when it is not a number.
    static double versionOf(const nlohmann::ordered_json& record);

    static constexpr const char* PublishedPath = "liveappversion/liveversion.json";

private:
    DataContext& m_data;
    engine::HttpClient& m_http;
    std::string m_publicEndpoint;
    engine::io::JsonLimits m_limits;
};

} // namespace velmora::app
