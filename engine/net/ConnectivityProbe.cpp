// SPDX-License-Identifier: MIT
#include "engine/net/ConnectivityProbe.h"

#include <QString>
#include <QTcpSocket>

namespace velmora::engine {

bool ConnectivityProbe::tryConnect(const std::string& host, int port, int timeoutMs)
{
    if (host.empty() || port <= 0 || port > 65535)
        return false;
    QTcpSocket socket;
    socket.connectToHost(QString::fromStdString(host), static_cast<quint16>(port));
    const bool connected = socket.waitForConnected(timeoutMs);
    socket.abort();
    return connected;
}

} // namespace velmora::engine
