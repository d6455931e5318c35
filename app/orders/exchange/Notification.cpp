// SPDX-License-Identifier: MIT
#include "app/orders/exchange/Notification.h"

#include "engine/io/JsonFile.h"
#include "engine/net/ConnectivityProbe.h"

namespace velmora::app {

// Sends push notifications to a segment of devices, either straight to the push service or, for a
// shop, through the web service. Both routes build a request and hand it to schedule(), which
// probes the connection, waits SendDelayMs and posts. m_delays holds the ids of timers that have
// not fired, send delays and activity limits alike, so that the destructor can cancel them.
// m_activeSends counts the notifications on their way, and the indicator changes only when that
// count leaves or reaches zero.
Notification::Notification(engine::Runtime& runtime, engine::HttpClient& http, NotificationSettings settings,
                           AlertPresenter& alerts, ActivityIndicator activity)
    : m_runtime(runtime)
    , m_http(http)
    , m_settings(std::move(settings))
    , m_alerts(alerts)
    , m_activity(std::move(activity))
{
}

Notification::~Notification()
{
    // The timer callbacks capture this without a lifetime check, so one left running would touch a
    // destroyed object.
    for (engine::TimerId id : m_delays)
        m_runtime.cancelTimer(id);
}

Notification::json Notification::message(const std::string& appId, const std::string& segment,
                                         const std::string& text)
{
    return {{"app_id", appId},
            {"included_segments", json::array({segment})},
            {"data", {{"foo", "cust"}}},
            {"contents", {{"en", text}}}};
}

void Notification::sendNotiToSeg(const std::string& segment, const std::string& text)
{
    engine::HttpRequest request;
    request.method = "POST";
    request.url = m_settings.restHost + "/api/v1/notifications";
    request.headers = {{"Content-Type", "application/json; charset=utf-8"},
                       {"Authorization", "Basic " + m_settings.restApiKey}};
    request.body = engine::io::jsonText(message(m_settings.appId, segment, text), -1);
    schedule(std::move(request));
}

void Notification::sendToShop(const std::string& shopId, const std::string& text)
{
    if (!m_settings.throughService)
        return sendNotiToSeg(shopSegment(shopId), text);
    const NotifyingAccount account =
        m_settings.throughService->account ? m_settings.throughService->account() : NotifyingAccount{};
    engine::HttpRequest request;
    request.method = "POST";
    request.url = m_settings.throughService->url + "/NotifyShop";
    request.headers = {{"Content-Type", "application/json"}, {"Authorization", "Bearer " + account.secret}};
    request.body = engine::io::jsonText(json{{"account_id", account.accountId},
                                             {"device_id", account.deviceId},
                                             {"shop_id", shopId},
                                             {"text", text}},
                                        -1);
    schedule(std::move(request));
}

void Notification::schedule(engine::HttpRequest request)
{
    // Probed before holdActivity(), so a failed check leaves the count and the indicator
    // untouched.
    if (!engine::ConnectivityProbe::tryConnect(m_settings.probeHost, m_settings.probePort, CheckTimeoutMs)) {
        m_alerts.showAlert("Alert", "Please check Internet connection...", {"OK"});
        return;
    }
    std::function<void()> done = holdActivity();
    request.timeoutMs = RequestTimeoutMs;
    // The id is known only once performWithDelay() returns, so the callback reads it through a
    // shared pointer to take itself out of m_delays.
    auto id = std::make_shared<engine::TimerId>(0);
    *id = m_runtime.performWithDelay(SendDelayMs, [this, id, request = std::move(request), done]() mutable {
        m_delays.erase(*id);
        // The answer is not examined: the shop also finds the message by looking at its folder.
        m_http.send(std::move(request), [done = std::move(done)](engine::HttpResponse) { done(); });
    });
    m_delays.insert(*id);
}

std::function<void()> Notification::holdActivity()
{
    // With two overlapping sends the count goes 0, 1, 2, 1, 0, and the indicator is switched on
    // once and off once.
    if (m_activeSends++ == 0)
        setActivity(true);
    auto ended = std::make_shared<bool>(false);
    // The answer and the limit timer both call this, and the shared flag lets only the first lower
    // the count. The answer may come after this object is gone, so the token is tested before any
    // member is touched.
    std::function<void()> end = [this, ended, alive = m_lifetime.token()] {
        if (alive.expired() || *ended)
            return;
        *ended = true;
        if (--m_activeSends == 0)
            setActivity(false);
    };
    auto id = std::make_shared<engine::TimerId>(0);
    *id = m_runtime.performWithDelay(ActivityLimitMs, [this, id, end] {
        m_delays.erase(*id);
        end();
    });
    m_delays.insert(*id);
    return end;
}

void Notification::setActivity(bool shown)
{
    if (m_activity)
        m_activity(shown);
}

} // namespace velmora::app
