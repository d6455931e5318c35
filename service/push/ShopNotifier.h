// SPDX-License-Identifier: MIT
#pragma once

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <mutex>
#include <ostream>
#include <string>
#include <thread>

namespace velmora::service {

/// Where the service's notifications to shops go: the push service's REST host and the application
/// they are addressed to; the REST key is the service's secret, never the devices'.
struct PushSettings {
    std::string restHost; ///< e.g. "https://push.example" or "http://127.0.0.1:8092"
    std::string appId;
    std::string restKey;
};

/// Sends notifications to shops' devices through the push service's REST request, one after the
/// other on a thread of its own: the server's single event loop must never wait for the push
/// service, which may take up to its time-out to answer. A full queue refuses more; what cannot be
/// delivered is reported on the log stream, never retried (the shop also finds its orders by looking
/// at its folder).
class ShopNotifier {
public:
    static constexpr std::size_t MaxQueued = 256;
    static constexpr int TimeoutSeconds = 10;

    ShopNotifier(PushSettings settings, std::ostream& log);
    ~ShopNotifier();
    ShopNotifier(const ShopNotifier&) = delete;
    ShopNotifier& operator=(const ShopNotifier&) = delete;

    /// Queues the text for the devices of a segment; false when the queue is full.
    bool enqueue(std::string segment, std::string text);

private:
    struct Push {
        std::string segment;
        std::string text;
    };

    PushSettings m_settings;
    std::ostream& m_log;
    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::deque<Push> m_queue;
    bool m_stopping = false;
    std::thread m_sender;

    void sendAll();
    void send(const Push& push);
};

} // namespace velmora::service
