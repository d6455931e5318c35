// SPDX-License-Identifier: MIT
#pragma once

#include "app/content/cloud/CloudSettings.h"
#include "engine/net/NetworkReports.h"
#include "engine/runtime/Runtime.h"

#include <optional>
#include <string>

namespace velmora::app {

/// The connectivity probe: whether the internet is reachable, judged by a TCP connection to the probe
/// host, and "networkStatusChanged" on each change.
///
/// The reachability is unknown until a probe succeeds. While it is unknown every question probes
/// again, which blocks the thread for up to ProbeTimeoutMs. After a failed probe one re-probe waits
/// on the engine clock: FirstRetryMs after a loss of reachability (or the first failure), then
/// LaterRetryMs. Each of the platform's network reports (but Unknown) probes again at once.
class NetworkHelper {
public:
    static constexpr int ProbeTimeoutMs = 2000;
    static constexpr double FirstRetryMs = 2000;
    static constexpr double LaterRetryMs = 180000;

    NetworkHelper(engine::Runtime& runtime, const CloudSettings& settings, engine::NetworkReports& reports);
    ~NetworkHelper();
    NetworkHelper(const NetworkHelper&) = delete;
    NetworkHelper& operator=(const NetworkHelper&) = delete;

    bool isConnected();
    /// true or false once known; nullopt while unknown.
    std::optional<bool> reachability() const { return m_reachable; }
    bool isRetryPending() const;

private:
    engine::Runtime& m_runtime;
    engine::NetworkReports& m_reports;
    std::string m_host;
    int m_port;
    std::optional<bool> m_reachable;
    bool m_retry = true;
    engine::TimerId m_reprobe = 0;

    bool probe() const;
    void apply(bool reachable);
    void probeAndApply();
    void scheduleReprobe();
};

} // namespace velmora::app
