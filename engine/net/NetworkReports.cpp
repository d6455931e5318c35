// SPDX-License-Identifier: MIT
#include "engine/net/NetworkReports.h"

#include <QNetworkInformation>
#include <QObject>

namespace velmora::engine {

namespace {

NetworkReach fromQt(QNetworkInformation::Reachability reachability)
{
    switch (reachability) {
    case QNetworkInformation::Reachability::Online:
        return NetworkReach::Online;
    case QNetworkInformation::Reachability::Disconnected:
        return NetworkReach::Disconnected;
    case QNetworkInformation::Reachability::Local:
    case QNetworkInformation::Reachability::Site:
        return NetworkReach::Local;
    case QNetworkInformation::Reachability::Unknown:
        break;
    }
    return NetworkReach::Unknown;
}

} // namespace

struct PlatformNetworkReports::Connection {
    QObject context;
    QNetworkInformation* information = nullptr;
    bool loaded = false;
    std::function<void(NetworkReach)> onChange;
};

PlatformNetworkReports::PlatformNetworkReports()
    : m_connection(std::make_unique<Connection>())
{
    m_connection->onChange = [this](NetworkReach reach) {
        report(reach);
    };
}

PlatformNetworkReports::~PlatformNetworkReports() = default;

QNetworkInformation* PlatformNetworkReports::information() const
{
    // Loading the backend brings in its plugin, its libraries and a bus connection: it waits until
    // something asks about the network, which nothing does before the first screen is up. Until then
    // a change has nobody to tell.
    Connection& c = *m_connection;
    if (c.loaded)
        return c.information;
    c.loaded = true;
    if (QNetworkInformation::loadBackendByFeatures(QNetworkInformation::Feature::Reachability))
        c.information = QNetworkInformation::instance();
    if (c.information)
        QObject::connect(c.information, &QNetworkInformation::reachabilityChanged, &c.context,
                         [&c](QNetworkInformation::Reachability r) { c.onChange(fromQt(r)); });
    return c.information;
}

NetworkReach PlatformNetworkReports::current() const
{
    const QNetworkInformation* info = information();
    return info ? fromQt(info->reachability()) : NetworkReach::Unknown;
}

bool PlatformNetworkReports::isAvailable() const
{
    return information() != nullptr;
}

} // namespace velmora::engine
