// SPDX-License-Identifier: MIT
#include "tests/support/CannedHttpServer.h"

#include <QList>
#include <QTcpSocket>

namespace velmora::test {

// Listens on a free loopback port and gives each complete request the same prepared bytes.
// accept() ties every new socket to read(), which gathers that socket's bytes in m_buffers until
// head and body are there, records the request and then answers. The answer is looked up at that
// moment, so answer() must be called before the request completes.
CannedHttpServer::CannedHttpServer()
{
    m_server.listen(QHostAddress::LocalHost);
    QObject::connect(&m_server, &QTcpServer::newConnection, &m_server, [this] { accept(); });
}

void CannedHttpServer::answer(QByteArray raw, bool closeAfter)
{
    m_answer = std::move(raw);
    m_closeAfter = closeAfter;
}

QByteArray CannedHttpServer::response(int status, const QByteArray& body, const char* reason)
{
    return "HTTP/1.1 " + QByteArray::number(status) + " " + reason +
           "\r\nContent-Length: " + QByteArray::number(body.size()) + "\r\nConnection: close\r\n\r\n" + body;
}

std::string CannedHttpServer::url(const std::string& path) const
{
    return "http://127.0.0.1:" + std::to_string(m_server.serverPort()) + path;
}

void CannedHttpServer::accept()
{
    while (QTcpSocket* socket = m_server.nextPendingConnection()) {
        socket->setParent(&m_server);
        QObject::connect(socket, &QTcpSocket::readyRead, socket, [this, socket] { read(socket); });
    }
}

void CannedHttpServer::read(QTcpSocket* socket)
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
    // operator[] adds an empty entry when the request has no such header, and that reads as length
    // 0.
    const qsizetype length = QByteArray::fromStdString(r.headers["content-length"]).toLongLong();
    if (buffer.size() < end + 4 + length)
        return;
    r.body = buffer.mid(end + 4, length);
    m_received.push_back(std::move(r));
    // Ends the life of the buffer reference, so it must follow the last use of it.
    m_buffers.erase(socket);
    if (m_answer.isEmpty())
        return;
    socket->write(m_answer);
    // disconnectFromHost() still sends what is queued before it closes.
    if (m_closeAfter)
        socket->disconnectFromHost();
}

} // namespace velmora::test
