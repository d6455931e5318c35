// SPDX-License-Identifier: MIT
#include "service/push/ShopNotifier.h"

#include <httplib.h>
#include <nlohmann/json.hpp>

namespace velmora::service {

ShopNotifier::ShopNotifier(PushSettings settings, std::ostream& log)
    : m_settings(std::move(settings))
    , m_log(log)
    , m_sender([this] { sendAll(); })
{
}

ShopNotifier::~ShopNotifier()
{
    {
        std::lock_guard lock(m_mutex);
        m_stopping = true;
    }
    m_wake.notify_one();
    m_sender.join();
}

bool ShopNotifier::enqueue(std::string segment, std::string text)
{
    {
        std::lock_guard lock(m_mutex);
        if (m_stopping || m_queue.size() >= MaxQueued)
            return false;
        m_queue.push_back({std::move(segment), std::move(text)});
    }
    m_wake.notify_one();
    return true;
}

void ShopNotifier::sendAll()
{
    for (;;) {
        Push push;
        {
            std::unique_lock lock(m_mutex);
            m_wake.wait(lock, [this] { return m_stopping || !m_queue.empty(); });
            if (m_queue.empty())
                return;
            push = std::move(m_queue.front());
            m_queue.pop_front();
        }
        send(push);
    }
}

void ShopNotifier::send(const Push& push)
{
    // The same REST message the app sends in the direct mode.
    const nlohmann::ordered_json body = {{"app_id", m_settings.appId},
                                         {"included_segments", {push.segment}},
                                         {"data", {{"foo", "cust"}}},
                                         {"contents", {{"en", push.text}}}};
    httplib::Client client(m_settings.restHost);
    client.set_connection_timeout(TimeoutSeconds, 0);
    client.set_read_timeout(TimeoutSeconds, 0);
    client.set_write_timeout(TimeoutSeconds, 0);
    const httplib::Headers headers = {{"Authorization", "Basic " + m_settings.restKey}};
    const auto result =
        client.Post("/api/v1/notifications", headers, body.dump(), "application/json; charset=utf-8");
    std::lock_guard lock(m_mutex);
    if (!result)
        m_log << "notification to " << push.segment << " not sent: " << httplib::to_string(result.error())
              << "\n";
    else if (result->status / 100 != 2)
        m_log << "notification to " << push.segment << " refused by the push service: " << result->status
              << "\n";
    m_log.flush();
}

} // namespace velmora::service
