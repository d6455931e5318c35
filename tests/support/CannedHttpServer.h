// SPDX-License-Identifier: MIT
#pragma once

#include <QByteArray>
#include <QTcpServer>

#include <map>
#include <string>
#include <vector>

class QTcpSocket;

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

    CannedHttpServer();

    /// The raw answer; empty means the server stays silent. closeAfter drops the connection once sent.
    void answer(QByteArray raw, bool closeAfter = true);
    static QByteArray response(int status, const QByteArray& body, const char* reason = "X");

    std::string url(const std::string& path = "/") const;
    const std::vector<Received>& received() const { return m_received; }

private:
    QTcpServer m_server;
    QByteArray m_answer;
    bool m_closeAfter = true;
    std::vector<Received> m_received;
    std::map<QTcpSocket*, QByteArray> m_buffers;

    void accept();
    void read(QTcpSocket* socket);
};

} // namespace velmora::test
