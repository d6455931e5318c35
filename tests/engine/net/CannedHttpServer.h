// SPDX-License-Identifier: MIT
#pragma once

#include <QByteArray>
#include <QTcpServer>
#include <QTcpSocket>

#include <map>
#include <string>
#include <vector>

namespace velmora::test {

/// A loopback HTTP server that answers every request with the same raw bytes (or with nothing), and
/// keeps what it received. For the transport cases a real storage peer cannot show: silence,
/// truncated bodies, dropped connections.
class CannedHttpServer {
public:
    struct Received {
        std::string requestLine;
        std::map<std::string, std::string> headers; // names in lower case
        QByteArray body;
    };

    CannedHttpServer()
    {
        m_server.listen(QHostAddress::LocalHost);
        QObject::connect(&m_server, &QTcpServer::newConnection, &m_server, [this] { accept(); });
    }

    /// The raw answer; empty means the server stays silent. closeAfter drops the connection once sent.
    void answer(QByteArray raw, bool closeAfter = true)
    {
        m_answer = std::move(raw);
        m_closeAfter = closeAfter;
    }
    static QByteArray response(int status, const QByteArray& body, const char* reason = "X")
    {
        return "HTTP/1.1 " + QByteArray::number(status) + " " + reason +
               "\r\nContent-Length: " + QByteArray::number(body.size()) + "\r\nConnection: close\r\n\r\n" +
               body;
    }

    std::string url(const std::string& path = "/") const
    {
        return "http://127.0.0.1:" + std::to_string(m_server.serverPort()) + path;
    }
    const std::vector<Received>& received() const { return m_received; }

private:
    QTcpServer m_server;
    QByteArray m_answer;
    bool m_closeAfter = true;
    std::vector<Received> m_received;
    std::map<QTcpSocket*, QByteArray> m_buffers;

    void accept()
    {
        while (QTcpSocket* socket = m_server.nextPendingConnection()) {
            socket->setParent(&m_server);
            QObject::connect(socket, &QTcpSocket::readyRead, socket, [this, socket] { read(socket); });
        }
    }

    void read(QTcpSocket* socket)
    {
        QByteArray& buffer = m_buffers[socket];
        buffer += socket->readAll();
        const qsizetype end = buffer.indexOf("\r\n\r\n");
        if (end < 0)
            return;
        Received r;
        const QList<QByteArray> lines = buffer.left(end).split('\n');
        r.requestLine = lines.value(0).trimmed().toStdString();
        for (qsizetype i = 1; i < lines.size(); ++i) {
            const qsizetype colon = lines[i].indexOf(':');
            if (colon > 0)
                r.headers[lines[i].left(colon).trimmed().toLower().toStdString()] =
                    lines[i].mid(colon + 1).trimmed().toStdString();
        }
        const qsizetype length = QByteArray::fromStdString(r.headers["content-length"]).toLongLong();
        if (buffer.size() < end + 4 + length)
            return;
        r.body = buffer.mid(end + 4, length);
        m_received.push_back(std::move(r));
        m_buffers.erase(socket);
        if (m_answer.isEmpty())
            return;
        socket->write(m_answer);
        if (m_closeAfter)
            socket->disconnectFromHost();
    }
};

} // namespace velmora::test
