// SPDX-License-Identifier: MIT
#pragma once

#include <functional>
#include <memory>

class QNetworkInformation;

namespace velmora::engine {

/// What the platform knows of the device's network.
enum class NetworkReach {
    Unknown,      ///< the platform cannot tell
    Disconnected, ///< no network at all
    Local,        ///< a network without the internet
    Online,       ///< the internet is reachable
};

/// The platform's reports on the network: the current state and each change as it happens.
class NetworkReports {
public:
    using Listener = std::function<void(NetworkReach)>;
    virtual ~NetworkReports() = default;

    virtual NetworkReach current() const = 0;
    /// One listener; a new one replaces the old, an empty one removes it.
    void setListener(Listener listener) { m_listener = std::move(listener); }

protected:
    void report(NetworkReach reach)
    {
        if (m_listener)
            m_listener(reach);
    }

private:
    Listener m_listener;
};

/// Reports from Qt's network information where the platform has a backend for it; Unknown otherwise.
/// The backend is loaded at the first question, and reports changes from then on.
class PlatformNetworkReports : public NetworkReports {
public:
    PlatformNetworkReports();
    ~PlatformNetworkReports() override;
    NetworkReach current() const override;
    /// Whether a platform backend answers at all.
    bool isAvailable() const;

private:
    struct Connection;
    std::unique_ptr<Connection> m_connection;

    QNetworkInformation* information() const;
};

/// Reports set by hand: headless runs without a platform backend, and tests.
class ManualNetworkReports : public NetworkReports {
public:
    explicit ManualNetworkReports(NetworkReach reach = NetworkReach::Unknown)
        : m_reach(reach)
    {
    }
    NetworkReach current() const override { return m_reach; }
    /// Changes the state and reports it.
    void set(NetworkReach reach)
    {
        m_reach = reach;
        report(reach);
    }

private:
    NetworkReach m_reach;
};

} // namespace velmora::engine
