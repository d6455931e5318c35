// SPDX-License-Identifier: MIT
#pragma once

#include <QObject>
#include <QTcpServer>
#include <QTcpSocket>

#include <algorithm>
#include <optional>
#include <string>

namespace velmora::test {

/// A loopback port that the test holds in front of a storage peer and forwards to it.
///
/// Stopping a peer frees its port, and on a busy machine another process (another test's peer, a
/// probe host) may take it and answer in its place. The front's port stays held by the test until
/// the end: once shut, every connection through it is dropped, now and later.
/// It can also hold answers back after a number of bytes, so that a transfer is surely cut midway.
class PeerFront {
public:
    explicit PeerFront(int peerPort)
        : m_peerPort(static_cast<quint16>(peerPort))
    {
        m_server.listen(QHostAddress::LocalHost);
        QObject::connect(&m_server, &QTcpServer::newConnection, &m_server, [this] { accept(); });
    }

    bool isListening() const { return m_server.isListening(); }
    int port() const { return m_server.serverPort(); }
    std::string endpoint() const { return "http://127.0.0.1:" + std::to_string(port()); }

    /// From now on, at most `bytes` more of the peer's answers reach the clients; the rest waits.
    void passOnly(qint64 bytes) { m_budget = bytes; }
    /// Whether the peer has answered more than passOnly() lets through.
    bool isHoldingBack() const { return m_holding; }
    /// Drops every connection, and every later one at once; the port stays held.
    void shut()
    {
        m_open = false;
        for (QTcpSocket* client : m_server.findChildren<QTcpSocket*>(Qt::FindDirectChildrenOnly))
            client->abort();
    }

private:
    QTcpServer m_server;
    quint16 m_peerPort;
    bool m_open = true;
    std::optional<qint64> m_budget;
    bool m_holding = false;

    void accept()
    {
        while (QTcpSocket* client = m_server.nextPendingConnection()) {
            QObject::connect(client, &QTcpSocket::disconnected, client, &QObject::deleteLater);
            if (!m_open) {
                client->abort();
                continue;
            }
            auto* peer = new QTcpSocket(client);
            const auto toPeer = [client, peer] {
                if (peer->state() == QAbstractSocket::ConnectedState)
                    peer->write(client->readAll());
            };
            QObject::connect(client, &QTcpSocket::readyRead, peer, toPeer);
            QObject::connect(peer, &QTcpSocket::connected, peer, toPeer);
            QObject::connect(peer, &QTcpSocket::readyRead, client,
                             [this, client, peer] { toClient(client, peer); });
            // The peer gone: the client sees its connection end as the peer ended it.
            QObject::connect(peer, &QTcpSocket::disconnected, client,
                             [client] { client->disconnectFromHost(); });
            // Refused or reset: the client's connection is reset too.
            QObject::connect(peer, &QTcpSocket::errorOccurred, client,
                             [client](QAbstractSocket::SocketError e) {
                                 if (e != QAbstractSocket::RemoteHostClosedError)
                                     client->abort();
                             });
            QObject::connect(client, &QTcpSocket::disconnected, peer, [peer] { peer->abort(); });
            peer->connectToHost(QHostAddress::LocalHost, m_peerPort);
        }
    }

    void toClient(QTcpSocket* client, QTcpSocket* peer)
    {
        if (!m_open)
            return;
        if (!m_budget) {
            client->write(peer->readAll());
            return;
        }
        const qint64 n = std::min(*m_budget, peer->bytesAvailable());
        if (n > 0)
            client->write(peer->read(n));
        *m_budget -= n;
        m_holding = m_holding || peer->bytesAvailable() > 0;
    }
};

} // namespace velmora::test
