// SPDX-License-Identifier: MIT
#include "app/content/cloud/NetworkHelper.h"

#include "app/core/EventPayloads.h"
#include "engine/net/ConnectivityProbe.h"

namespace velmora::app {

NetworkHelper::NetworkHelper(engine::Runtime& runtime, const CloudSettings& settings,
                             engine::NetworkReports& reports)
    : m_runtime(runtime)
    , m_reports(reports)
    , m_host(settings.probeHost)
    , m_port(settings.probePort)
{
    m_reports.setListener([this](engine::NetworkReach reach) {
        // Unknown tells nothing. Any other report is only a reason to look again: a network with the
        // internet may still not let the probe host through.
        if (reach != engine::NetworkReach::Unknown)
            probeAndApply();
    });
}

NetworkHelper::~NetworkHelper()
{
    m_reports.setListener({});
    m_runtime.cancelTimer(m_reprobe);
}

bool NetworkHelper::isConnected()
{
    if (m_reachable)
        return *m_reachable;
    probeAndApply();
    return m_reachable.value_or(false);
}

bool NetworkHelper::isRetryPending() const
{
    return m_reprobe != 0 && m_runtime.timers().isActive(m_reprobe);
}

bool NetworkHelper::probe() const
{
    if (m_reports.current() == engine::NetworkReach::Disconnected)
        return false;
    return engine::ConnectivityProbe::tryConnect(m_host, m_port, ProbeTimeoutMs);
}

void NetworkHelper::probeAndApply()
{
    const bool reachable = probe();
    apply(reachable);
    if (!reachable)
        scheduleReprobe();
}

void NetworkHelper::apply(bool reachable)
{
    if (reachable) {
        if (m_reachable != true) {
            m_reachable = true;
            events::dispatch(m_runtime.events(), events::NetworkStatusChanged{.status = true});
        }
        return;
    }
    // Unreachable while still unknown stays unknown: only a lost connection is news.
    if (m_reachable == true) {
        m_reachable = false;
        m_retry = true;
        events::dispatch(m_runtime.events(), events::NetworkStatusChanged{.status = false});
    }
}

void NetworkHelper::scheduleReprobe()
{
    // One re-probe at a time: every question asked while unknown probes, and each would otherwise
    // leave a timer of its own behind.
    if (isRetryPending())
        return;
    m_reprobe = m_runtime.performWithDelay(m_retry ? FirstRetryMs : LaterRetryMs, [this] {
        m_reprobe = 0;
        probeAndApply();
    });
    m_retry = false;
}

} // namespace velmora::app
