// SPDX-License-Identifier: MIT
#include "engine/net/ConnectivityProbe.h"

#include <QHostAddress>
#include <QString>
#include <QTcpSocket>

#include <netdb.h>
#include <sys/socket.h>

#include <chrono>
#include <ctime>
#include <list>
#include <memory>
#include <string>
#include <vector>

namespace velmora::engine {

namespace {

using Clock = std::chrono::steady_clock;

/// One name lookup of the C library's asynchronous resolver. A lookup still running when its bound
/// ends cannot always be cancelled; it is kept until the resolver lets go of it.
struct Lookup {
    std::string host;
    addrinfo hints{};
    gaicb request{};

    explicit Lookup(std::string name)
        : host(std::move(name))
    {
        hints.ai_socktype = SOCK_STREAM;
        request.ar_name = host.c_str();
        request.ar_request = &hints;
    }
    ~Lookup()
    {
        if (request.ar_result)
            freeaddrinfo(request.ar_result);
    }
};

std::list<std::unique_ptr<Lookup>>& abandonedLookups()
{
    static std::list<std::unique_ptr<Lookup>> lookups;
    return lookups;
}

void releaseFinishedLookups()
{
    abandonedLookups().remove_if(
        [](const auto& lookup) { return gai_error(&lookup->request) != EAI_INPROGRESS; });
}

/// The host's addresses, or none when the name does not resolve before the deadline. Qt's own lookup
/// has no bound, so a dead resolver would hold the thread for its whole time-out.
std::vector<QHostAddress> resolve(const std::string& host, Clock::time_point deadline)
{
    if (QHostAddress literal; literal.setAddress(QString::fromStdString(host)))
        return {literal};
    releaseFinishedLookups();
    auto lookup = std::make_unique<Lookup>(host);
    gaicb* requests[] = {&lookup->request};
    if (getaddrinfo_a(GAI_NOWAIT, requests, 1, nullptr) != 0)
        return {};
    while (gai_error(&lookup->request) == EAI_INPROGRESS) {
        const auto left = deadline - Clock::now();
        if (left <= Clock::duration::zero())
            break;
        const auto ns = std::chrono::duration_cast<std::chrono::nanoseconds>(left).count();
        const timespec wait{static_cast<time_t>(ns / 1000000000), static_cast<long>(ns % 1000000000)};
        const gaicb* const pending[] = {&lookup->request};
        gai_suspend(pending, 1, &wait);
    }
    if (gai_error(&lookup->request) == EAI_INPROGRESS) {
        if (gai_cancel(&lookup->request) != EAI_CANCELED)
            abandonedLookups().push_back(std::move(lookup));
        return {};
    }
    std::vector<QHostAddress> addresses;
    if (gai_error(&lookup->request) == 0)
        for (const addrinfo* a = lookup->request.ar_result; a; a = a->ai_next)
            addresses.emplace_back(a->ai_addr);
    return addresses;
}

} // namespace

bool ConnectivityProbe::tryConnect(const std::string& host, int port, int timeoutMs)
{
    if (host.empty() || port <= 0 || port > 65535)
        return false;
    const auto deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
    for (const QHostAddress& address : resolve(host, deadline)) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
        if (left.count() <= 0)
            break;
        QTcpSocket socket;
        socket.connectToHost(address, static_cast<quint16>(port));
        const bool connected = socket.waitForConnected(static_cast<int>(left.count()));
        socket.abort();
        if (connected)
            return true;
    }
    return false;
}

} // namespace velmora::engine
