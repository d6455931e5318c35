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
};

PlatformNetworkReports::PlatformNetworkReports()
    : m_connection(std::make_unique<Connection>())
{
    if (QNetworkInformation::loadBackendByFeatures(QNetworkInformation::Feature::Reachability))
        m_connection->information = QNetworkInformation::instance();
    if (m_connection->information)
        QObject::connect(m_connection->information, &QNetworkInformation::reachabilityChanged,
                         &m_connection->context,
                         [this](QNetworkInformation::Reachability r) { report(fromQt(r)); });
}

PlatformNetworkReports::~PlatformNetworkReports() = default;

NetworkReach PlatformNetworkReports::current() const
{
    return m_connection->information ? fromQt(m_connection->information->reachability())
                                     : NetworkReach::Unknown;
}

bool PlatformNetworkReports::isAvailable() const
{
    return m_connection->information != nullptr;
}

} // namespace velmora::engine
