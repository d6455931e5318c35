// SPDX-License-Identifier: MIT
#pragma once

#include <QByteArray>
#include <QTcpServer>

#include <map>
#include <memory>
#include <string>
#include <vector>

class QTcpSocket;

namespace velmora::test {

/// A loopback TCP proxy in front of one HTTP peer that passes every request through, except those
/// whose request line holds the chosen text: those meet the chosen fault. It reads the HTTP framing
/// of both directions (request heads and their Content-Length bodies, answer heads), so a fault hits
/// one request even on a connection kept alive. Runs on the event thread, like the peers' clients.
class FaultProxy {
public:
    enum class Fault {
        Drop,        ///< the request is taken and never answered; the connection stays open
        Delay,       ///< the request reaches the peer after delayMs
        ServerError, ///< the proxy answers 503 itself; the peer never sees the request
        Truncate,    ///< the peer's answer is cut in the middle of its body, then the connection closed
        Reset,       ///< the connection is reset (RST) as soon as the request head has come
        ReplyLost,   ///< the peer gets the whole request; the connection is reset when it answers
    };

    /// In front of 127.0.0.1:upstreamPort; listens on a free loopback port at once.
    explicit FaultProxy(int upstreamPort);
    ~FaultProxy();
    FaultProxy(const FaultProxy&) = delete;
    FaultProxy& operator=(const FaultProxy&) = delete;

    int port() const { return m_server.serverPort(); }
    /// "http://127.0.0.1:<port>"
    std::string endpoint() const;

    /// From now on, requests whose request line contains `match` meet the fault.
    void inject(Fault fault, std::string match, int delayMs = 300);
    /// Every request passes again; connections held by a drop are closed.
    void clear();
    /// The requests the fault was applied to so far.
    int faulted() const { return m_faulted; }
    /// Every request line seen, in order.
    const std::vector<std::string>& requestLines() const { return m_requestLines; }

    static const char* name(Fault fault);

private:
    struct Link;
    QTcpServer m_server;
    int m_upstreamPort;
    bool m_active = false;
    Fault m_fault = Fault::Drop;
    std::string m_match;
    int m_delayMs = 0;
    int m_faulted = 0;
    std::vector<std::string> m_requestLines;
    std::map<QTcpSocket*, std::unique_ptr<Link>> m_links;

    void accept();
    void fromClient(Link& link);
    void fromUpstream(Link& link);
    void forwardHead(Link& link);
    void close(QTcpSocket* client);
    void reset(QTcpSocket* client);
};

} // namespace velmora::test
