// SPDX-License-Identifier: MIT
#pragma once

#include "app/content/cloud/NetworkHelper.h"
#include "app/core/AlertPresenter.h"
#include "engine/net/HttpClient.h"
#include "engine/runtime/Lifetime.h"
#include "engine/runtime/Runtime.h"

#include <nlohmann/json.hpp>

#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>

namespace velmora::app {

/// Who asks the web service to notify a shop: the account and the secret that proves it.
struct NotifyingAccount {
    std::string accountId;
    std::string deviceId;
    std::string secret;
};

/// Where notifications to the shop's devices go; every value is a setting.
struct NotificationSettings {
    std::string restHost;   ///< the push service's REST host, e.g. "https://push.example"
    std::string restApiKey; ///< secret: sent in the Authorization header only
    std::string appId;      ///< the push application id the notifications are addressed to
    std::string probeHost;  ///< the connectivity check's host
    int probePort = 80;
    /// Set when the web service sends the notifications for the account, so that the device holds
    /// no push key: the service's address and, when asked, who the account is.
    struct ThroughService {
        std::string url;
        std::function<NotifyingAccount()> account;
    };
    std::optional<ThroughService> throughService;
};

/// `notification`: tells the shop's devices that a message waits in its folder, through the push
/// service's REST request to a segment of devices. The activity indicator it is given shows while a
/// notification is on its way, up to ActivityLimitMs each; the app wires it to a mark that covers
/// nothing and blocks no touch, since the customer goes on meanwhile.
class Notification {
public:
    using json = nlohmann::ordered_json;
    using ActivityIndicator = std::function<void(bool shown)>;
    /// How long the connectivity check may block the thread: the connectivity probe's own limit, so a
    /// dead network cannot freeze the interface.
    static constexpr int CheckTimeoutMs = NetworkHelper::ProbeTimeoutMs;
    /// The message file that the same action uploads normally reaches storage first.
    static constexpr double SendDelayMs = 2000;
    static constexpr double RequestTimeoutMs = 60000;
    /// The activity shows at most this long for one notification, answered or not: nothing waits for
    /// the answer, which is not even examined.
    static constexpr double ActivityLimitMs = 10000;

    Notification(engine::Runtime& runtime, engine::HttpClient& http, NotificationSettings settings,
                 AlertPresenter& alerts, ActivityIndicator activity);
    ~Notification();
    Notification(const Notification&) = delete;
    Notification& operator=(const Notification&) = delete;

    /// Checks the connection (an alert when there is none, and nothing is sent), then sends the text
    /// to the segment after SendDelayMs. Nothing is reported back.
    void sendNotiToSeg(const std::string& segment, const std::string& text);
    /// The same for the devices of a shop: to its segment, or through the web service when the
    /// settings say so (POST /NotifyShop with the account's secret).
    void sendToShop(const std::string& shopId, const std::string& text);

    /// The segment of a shop's staff devices: "<shop id>Shop".
    static std::string shopSegment(const std::string& shopId) { return shopId + "Shop"; }
    /// The REST message for a segment and a text.
    static json message(const std::string& appId, const std::string& segment, const std::string& text);

private:
    engine::Runtime& m_runtime;
    engine::HttpClient& m_http;
    NotificationSettings m_settings;
    AlertPresenter& m_alerts;
    ActivityIndicator m_activity;
    std::set<engine::TimerId> m_delays;
    int m_activeSends = 0;
    engine::Lifetime m_lifetime;

    /// Shows the activity for one more notification; the function returned ends it, once.
    std::function<void()> holdActivity();
    /// After the connectivity check, sends the request after SendDelayMs.
    void schedule(engine::HttpRequest request);
    void setActivity(bool shown);
};

} // namespace velmora::app
