// SPDX-License-Identifier: MIT
#include "app/orders/exchange/Notification.h"

#include "engine/io/JsonFile.h"
#include "engine/net/ConnectivityProbe.h"

namespace velmora::app {

// Posts a push message to a segment of devices in three stages: a blocking connection check, a
// delay on a runtime timer, then the HTTP request. The activity indicator goes on when the delay
// starts and off when the response arrives. Two guards cover destruction in between: waiting
// timers are listed in m_delays and cancelled, and a late response finds the m_alive flag expired
// and is dropped.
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
    // The timer callbacks capture this, so none may fire once the members are gone.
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
    // Comes before the indicator is switched on, so the early return leaves nothing to undo.
    if (!engine::ConnectivityProbe::tryConnect(m_settings.probeHost, m_settings.probePort, CheckTimeoutMs)) {
        m_alerts.showAlert("Alert", "Please check Internet connection...", {"OK"});
        return;
    }
    setActivity(true);
    json body = message(m_settings.appId, segment, text);
    // The callback needs its own timer's id, which is known only when performWithDelay returns;
    // both sides share this slot, filled at that point.
    auto id = std::make_shared<engine::TimerId>(0);
    *id = m_runtime.performWithDelay(SendDelayMs, [this, id, body = std::move(body)] {
        // Taken out first, so that the set lists only timers that are still waiting.
        m_delays.erase(*id);
        send(body);
    });
    m_delays.insert(*id);
}

void Notification::send(const json& body)
{
    engine::HttpRequest request;
    request.method = "POST";
    request.url = m_settings.restHost + "/api/v1/notifications";
    request.headers = {{"Content-Type", "application/json; charset=utf-8"},
                       {"Authorization", "Basic " + m_settings.restApiKey}};
    request.body = engine::io::jsonText(body, -1);
    request.timeoutMs = RequestTimeoutMs;
    // A weak copy, because a shared one inside the callback would keep the flag alive after the
    // object is gone.
    std::weak_ptr<bool> alive = m_alive;
    // The answer is not examined: the shop also finds the message by looking at its folder.
    m_http.send(std::move(request), [this, alive](engine::HttpResponse) {
        if (!alive.expired())
            setActivity(false);
    });
}

void Notification::setActivity(bool shown)
{
    if (m_activity)
        m_activity(shown);
}

} // namespace velmora::app
