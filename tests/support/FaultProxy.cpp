// SPDX-License-Identifier: MIT
#include "tests/support/FaultProxy.h"

#include <QTcpSocket>
#include <QTimer>

#include <sys/socket.h>

#include <algorithm>

namespace velmora::test {

namespace {

// Relays bytes between each client and its own upstream connection, and spoils the answers or
// requests that the active fault selects. Each client socket is the key of a Link, which holds
// both sockets and the state of the request in hand. fromClient() cuts the client's stream into
// heads and bodies and decides on the fault at each head; fromUpstream() then acts on the flags
// left in the Link. Every ending of a connection before the proxy's destruction goes through
// close(), which removes the Link, so callbacks look it up again before they use it.
const QByteArray HeadEnd = "\r\n\r\n";

// Header names are compared without regard to case, and trimming removes the '\r' that splitting
// at '\n' leaves. A missing, unreadable or negative length counts as 0, so the bytes after the
// head are then taken for the next head.
qint64 contentLength(const QByteArray& head)
{
    for (const QByteArray& line : head.split('\n')) {
        const int colon = line.indexOf(':');
        if (colon > 0 && line.left(colon).trimmed().toLower() == "content-length")
            return std::max<qint64>(0, line.mid(colon + 1).trimmed().toLongLong());
    }
    return 0;
}

} // namespace

struct FaultProxy::Link {
    QTcpSocket* client = nullptr;
    QTcpSocket* upstream = nullptr;
    QByteArray pending;       ///< bytes from the client not handled yet
    QByteArray head;          ///< the head of the request being handled
    qint64 bodyLeft = 0;      ///< bytes of that request's body still to come
    bool discardBody = false; ///< the proxy answered the request itself
    bool held = false;        ///< nothing more is read from the client for now
    bool truncate = false;    ///< the answer to the request is cut
    bool replyLost = false;   ///< the answer to the request never reaches the client
    QByteArray answerHead;    ///< the answer's head while it comes (truncation only)
    qint64 answerBudget = -1; ///< bytes of the answer still let through; -1 before the head is known
};

FaultProxy::FaultProxy(int upstreamPort)
    : m_upstreamPort(upstreamPort)
{
    QObject::connect(&m_server, &QTcpServer::newConnection, &m_server, [this] { accept(); });
    m_server.listen(QHostAddress::LocalHost);
}

FaultProxy::~FaultProxy()
{
    // The signals are cut before the aborts: otherwise a disconnected signal would call close(),
    // which erases from the map this loop is walking.
    for (auto& [client, link] : m_links) {
        client->disconnect();
        link->upstream->disconnect();
        link->upstream->abort();
        client->abort();
        delete link->upstream;
        delete client;
    }
    m_links.clear();
}

std::string FaultProxy::endpoint() const
{
    return "http://127.0.0.1:" + std::to_string(port());
}

const char* FaultProxy::name(Fault fault)
{
    switch (fault) {
    case Fault::Drop:
        return "drop";
    case Fault::Delay:
        return "delay";
    case Fault::ServerError:
        return "5xx";
    case Fault::Truncate:
        return "truncate";
    case Fault::Reset:
        return "reset";
    case Fault::ReplyLost:
        return "replyLost";
    }
    return "?";
}

// Replaces any earlier fault and applies to heads read from now on; a request already under way
// keeps the flags it was given. The count of faulted requests runs on across calls.
void FaultProxy::inject(Fault fault, std::string match, int delayMs)
{
    m_active = true;
    m_fault = fault;
    m_match = std::move(match);
    m_delayMs = delayMs;
}

void FaultProxy::clear()
{
    m_active = false;
    // The clients are gathered first because close() erases from m_links, which would break the
    // loop over it. A request still waiting out its delay is held too, so it is closed as well.
    std::vector<QTcpSocket*> held;
    for (const auto& [client, link] : m_links)
        if (link->held)
            held.push_back(client);
    for (QTcpSocket* client : held)
        close(client);
}

void FaultProxy::accept()
{
    while (QTcpSocket* client = m_server.nextPendingConnection()) {
        auto link = std::make_unique<Link>();
        link->client = client;
        link->upstream = new QTcpSocket(&m_server);
        QTcpSocket* upstream = link->upstream;
        m_links[client] = std::move(link);
        // Wraps a handler so that it finds its Link by the client at the time of the signal; a
        // Link already closed makes the call do nothing.
        const auto with = [this, client](void (FaultProxy::*handle)(Link&)) {
            return [this, client, handle] {
                const auto it = m_links.find(client);
                if (it != m_links.end())
                    (this->*handle)(*it->second);
            };
        };
        QObject::connect(client, &QTcpSocket::readyRead, client, with(&FaultProxy::fromClient));
        QObject::connect(upstream, &QTcpSocket::readyRead, client, with(&FaultProxy::fromUpstream));
        QObject::connect(client, &QTcpSocket::disconnected, client, [this, client] { close(client); });
        // The peer's end closes the client's side once what it sent has been passed on.
        QObject::connect(upstream, &QTcpSocket::disconnected, client, [this, client] {
            const auto it = m_links.find(client);
            // A held client stays connected even if the peer hangs up meanwhile, as a dropped
            // request must look unanswered rather than closed.
            if (it != m_links.end() && !it->second->held)
                client->disconnectFromHost();
        });
        QObject::connect(upstream, &QTcpSocket::errorOccurred, client,
                         [this, client](QAbstractSocket::SocketError e) {
                             // A normal close by the peer is left to the disconnected handler
                             // above, which lets written bytes drain. Other errors, such as a
                             // refused connection, end the client at once.
                             if (e != QAbstractSocket::RemoteHostClosedError)
                                 close(client);
                         });
        upstream->connectToHost(QHostAddress::LocalHost, static_cast<quint16>(m_upstreamPort));
        // Bytes that came before readyRead was connected would raise no signal of their own, so
        // they are handled here. Qt buffers what is written upstream until that connection stands.
        if (client->bytesAvailable() > 0)
            fromClient(*m_links[client]);
    }
}

// Works through everything gathered so far, which may be part of a request or several. While the
// link is held, new bytes only pile up in pending. After reset() the Link is gone, so that path
// must return without touching it.
void FaultProxy::fromClient(Link& link)
{
    link.pending += link.client->readAll();
    while (!link.held) {
        if (link.bodyLeft > 0) {
            if (link.pending.isEmpty())
                return;
            // With 10 body bytes due and 6 at hand, 6 are passed on and 4 stay due; the rest of
            // pending is left for the next head.
            const qint64 n = std::min<qint64>(link.bodyLeft, link.pending.size());
            if (!link.discardBody)
                link.upstream->write(link.pending.left(n));
            link.pending.remove(0, n);
            link.bodyLeft -= n;
            continue;
        }
        const qsizetype end = link.pending.indexOf(HeadEnd);
        if (end < 0)
            return;
        link.head = link.pending.left(end + HeadEnd.size());
        link.pending.remove(0, end + HeadEnd.size());
        const std::string requestLine = link.head.left(link.head.indexOf("\r\n")).toStdString();
        m_requestLines.push_back(requestLine);
        link.bodyLeft = contentLength(link.head);
        link.discardBody = false;
        link.truncate = false;
        link.replyLost = false;
        if (!m_active || requestLine.find(m_match) == std::string::npos) {
            link.upstream->write(link.head);
            continue;
        }
        ++m_faulted;
        switch (m_fault) {
        case Fault::Drop:
            link.held = true;
            return;
        case Fault::Reset:
            reset(link.client);
            return;
        case Fault::ReplyLost:
            link.replyLost = true;
            link.upstream->write(link.head);
            continue;
        case Fault::ServerError: {
            const QByteArray body = "The service is unavailable.";
            link.client->write(
                "HTTP/1.1 503 Service Unavailable\r\nContent-Type: text/plain\r\nContent-Length: " +
                QByteArray::number(body.size()) + "\r\nConnection: close\r\n\r\n" + body);
            link.discardBody = true;
            // Holding the link keeps later requests on this connection from being read while the
            // 503 drains.
            link.held = true;
            link.client->disconnectFromHost();
            return;
        }
        case Fault::Truncate:
            link.truncate = true;
            link.answerBudget = -1;
            link.answerHead.clear();
            link.upstream->write(link.head);
            continue;
        case Fault::Delay: {
            link.held = true;
            QTcpSocket* client = link.client;
            // The client is the timer's context, but it outlives close() until its deferred
            // deletion, hence the lookup. Releasing the link and calling fromClient() sends on the
            // body that arrived during the wait.
            QTimer::singleShot(m_delayMs, client, [this, client] {
                const auto it = m_links.find(client);
                if (it == m_links.end())
                    return;
                Link& delayed = *it->second;
                delayed.upstream->write(delayed.head);
                delayed.held = false;
                fromClient(delayed);
            });
            return;
        }
        }
    }
}

void FaultProxy::fromUpstream(Link& link)
{
    QByteArray bytes = link.upstream->readAll();
    if (link.replyLost) {
        reset(link.client);
        return;
    }
    if (!link.truncate) {
        link.client->write(bytes);
        return;
    }
    if (link.answerBudget < 0) {
        // The cut can't be placed before the body's length is known, so nothing reaches the client
        // until the whole head is here.
        link.answerHead += bytes;
        const qsizetype end = link.answerHead.indexOf(HeadEnd);
        if (end < 0)
            return;
        const qint64 headSize = end + HeadEnd.size();
        const qint64 body = contentLength(link.answerHead.left(headSize));
        // Half of the body; an answer without a body loses the end of its head instead.
        link.answerBudget = body > 0 ? headSize + body / 2 : headSize / 2;
        // The budget counts from the answer's first byte, so the gathered head goes out together
        // with any body bytes behind it.
        bytes = std::move(link.answerHead);
        link.answerHead.clear();
    }
    const qint64 n = std::min<qint64>(link.answerBudget, bytes.size());
    link.client->write(bytes.left(n));
    link.answerBudget -= n;
    if (link.answerBudget == 0) {
        link.held = true;
        link.upstream->abort();
        link.client->disconnectFromHost();
    }
}

// The option has to be set while the descriptor is open, so it comes before close(), whose abort()
// gives the descriptor up.
void FaultProxy::reset(QTcpSocket* client)
{
    // A zero linger turns the close into a reset.
    const ::linger abortive{1, 0};
    ::setsockopt(static_cast<int>(client->socketDescriptor()), SOL_SOCKET, SO_LINGER, &abortive,
                 sizeof abortive);
    close(client);
}

// Leaving the map and cutting the signals come before the aborts, so no handler can enter again
// for this client. The sockets are deleted later because this often runs inside one of their own
// signals. The Link dies on return, and a second call for the same client does nothing.
void FaultProxy::close(QTcpSocket* client)
{
    const auto it = m_links.find(client);
    if (it == m_links.end())
        return;
    std::unique_ptr<Link> link = std::move(it->second);
    m_links.erase(it);
    link->upstream->disconnect();
    link->upstream->abort();
    link->upstream->deleteLater();
    client->disconnect();
    client->abort();
    client->deleteLater();
}

} // namespace velmora::test
