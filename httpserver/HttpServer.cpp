// SPDX-License-Identifier: MIT
#include "httpserver/HttpServer.h"

#include "httpserver/HttpRequestParser.h"
#include "httpserver/HttpServing.h"

#include <algorithm>
#include <arpa/inet.h>
#include <cerrno>
#include <chrono>
#include <exception>
#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <ostream>
#include <sys/epoll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>
#include <unordered_map>

namespace velmora::http {

namespace {

using Clock = std::chrono::steady_clock;

// How much one read takes from a socket; a connection never buffers more than its request may be.
constexpr std::size_t ReadChunk = 16 * 1024;

void closeQuietly(int fd)
{
    // Descriptors start at -1 and may never have been opened when the loop is destroyed, so
    // negative values are skipped.
    if (fd >= 0)
        ::close(fd);
}

HttpResponse jsonRefusal(int status, const std::string& message)
{
    // Parser refusals, unknown routes, timeouts and overload all pass through here, so clients get
    // the same content type and body shape for each.
    return {status, "application/json; charset=utf-8", errorBody(status, message).dump(), {}};
}

// What the loop remembers about one client between events. `in` holds bytes not yet parsed, and
// `out` holds answers of which the first `sent` bytes have left. A connection waits idle, collects
// a request, writes if the socket is full, and then either goes idle again or drains and closes.
struct Connection {
    std::string peer; // the client's address, without its port
    std::string in;
    std::string out;
    std::size_t sent = 0;
    // One deadline serves every phase: it is reset to the idle, request, write or drain limit as
    // the connection moves on, and expire() drops whoever passes it.
    Clock::time_point deadline;
    bool requestStarted = false;
    // The parser starts afresh on each read and reports the expectation each time, so this flag
    // keeps the interim answer to one per request.
    bool continueSent = false;
    bool closeAfterWrite = false;
    bool writing = false;
    // The last answer is out and the server's side is shut: what the client still sends is read and
    // dropped for a moment, so that closing does not reset the connection before the client has read
    // the answer.
    bool draining = false;
    std::size_t drained = 0;
};

// What a closing connection reads and drops at most, and for how long, before it is reset anyway.
constexpr std::size_t MaxDrainBytes = 1024 * 1024;
constexpr std::chrono::milliseconds DrainTime{1000};

// The numeric address of a client, which per-address limits count by.
std::string peerAddress(const sockaddr_storage& from)
{
    // The buffer has room for the longest IPv6 text and its terminator. It starts zeroed, so an
    // address of another family gives an empty string.
    char text[INET6_ADDRSTRLEN] = {};
    if (from.ss_family == AF_INET6)
        ::inet_ntop(AF_INET6, &reinterpret_cast<const sockaddr_in6*>(&from)->sin6_addr, text, sizeof text);
    else if (from.ss_family == AF_INET)
        ::inet_ntop(AF_INET, &reinterpret_cast<const sockaddr_in*>(&from)->sin_addr, text, sizeof text);
    return text;
}

} // namespace

// Runs the whole server on one thread around epoll. The listener, a wake-up eventfd and the
// clients share one epoll set; run() waits for events, hands each to acceptAll(), onReadable() or
// onWritable(), then expires late connections. Received bytes go through serveBuffered(), which
// parses and dispatches them and queues answers in `out` for onWritable() to send. All sockets are
// non-blocking, and each client is watched either for reading or for writing, never both.
class HttpServer::Loop {
public:
    explicit Loop(HttpServer& server)
        : m_server(server)
    {
    }
    ~Loop()
    {
        for (auto& [fd, connection] : m_connections)
            closeQuietly(fd);
        closeQuietly(m_listener);
        closeQuietly(m_epoll);
        closeQuietly(m_wake);
    }

    int listen(const ListenAddress& address);
    bool run();
    void stop()
    {
        // Only the eventfd is touched here, never the connections, so the loop itself notices the
        // stop when epoll_wait returns.
        const std::uint64_t one = 1;
        // The loop reads the counter when it wakes; a full counter already wakes it.
        [[maybe_unused]] const auto written = ::write(m_wake, &one, sizeof(one));
    }

private:
    void acceptAll();
    void onReadable(int fd, Connection& connection);
    void onWritable(int fd, Connection& connection);
    void serveBuffered(int fd, Connection& connection);
    void queue(int fd, Connection& connection, const HttpResponse& response, bool keepAlive);
    void watch(int fd, Connection& connection, bool forWriting);
    void expire(Clock::time_point now);
    void drop(int fd);
    int nextTimeoutMs() const;

    HttpServer& m_server;
    int m_listener = -1;
    int m_epoll = -1;
    int m_wake = -1;
    // Keyed by socket. References into an unordered_map survive insertions and rehashing but not
    // erasure, so after drop(fd) a `Connection&` for that socket must not be used again.
    std::unordered_map<int, Connection> m_connections;
};

// Binds the first resolved address that works and returns its port, or 0 on failure. m_listener is
// set only once epoll and the eventfd exist, so run() returns false after a failed first attempt.
int HttpServer::Loop::listen(const ListenAddress& address)
{
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    hints.ai_flags = AI_PASSIVE;
    addrinfo* found = nullptr;
    const std::string port = std::to_string(address.port);
    if (::getaddrinfo(address.host.c_str(), port.c_str(), &hints, &found) != 0 || !found)
        return 0;
    int bound = -1;
    for (addrinfo* candidate = found; candidate && bound < 0; candidate = candidate->ai_next) {
        // Non-blocking matters for the listener as well: acceptAll() accepts until the call fails,
        // and would otherwise hang the loop once the queue was empty.
        const int fd = ::socket(candidate->ai_family, candidate->ai_socktype | SOCK_NONBLOCK | SOCK_CLOEXEC,
                                candidate->ai_protocol);
        if (fd < 0)
            continue;
        // SO_REUSEADDR only: SO_REUSEPORT would let a second server share a busy port silently
        // instead of failing to start.
        int yes = 1;
        ::setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof(yes));
        // A burst of clients waits in the kernel's queue instead of being dropped.
        if (::bind(fd, candidate->ai_addr, candidate->ai_addrlen) == 0 && ::listen(fd, SOMAXCONN) == 0)
            bound = fd;
        else
            ::close(fd);
    }
    ::freeaddrinfo(found);
    if (bound < 0)
        return 0;
    // The port is read back from the socket because a requested port 0 lets the kernel choose one,
    // and the caller needs the real number.
    sockaddr_storage local{};
    socklen_t length = sizeof(local);
    ::getsockname(bound, reinterpret_cast<sockaddr*>(&local), &length);
    const int actualPort = local.ss_family == AF_INET6
                               ? ntohs(reinterpret_cast<const sockaddr_in6*>(&local)->sin6_port)
                               : ntohs(reinterpret_cast<const sockaddr_in*>(&local)->sin_port);

    m_epoll = ::epoll_create1(EPOLL_CLOEXEC);
    m_wake = ::eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
    if (m_epoll < 0 || m_wake < 0) {
        ::close(bound);
        return 0;
    }
    m_listener = bound;
    epoll_event event{};
    event.events = EPOLLIN;
    event.data.fd = m_listener;
    ::epoll_ctl(m_epoll, EPOLL_CTL_ADD, m_listener, &event);
    event.data.fd = m_wake;
    ::epoll_ctl(m_epoll, EPOLL_CTL_ADD, m_wake, &event);
    return actualPort;
}

bool HttpServer::Loop::run()
{
    if (m_listener < 0)
        return false;
    epoll_event events[64];
    for (;;) {
        // The wait ends at the nearest deadline even when no socket stirs, so timeouts need no
        // separate timer.
        const int ready = ::epoll_wait(m_epoll, events, 64, nextTimeoutMs());
        // A signal gives ready = -1 with EINTR: the event loop below is then skipped, expiry still
        // runs, and waiting resumes.
        if (ready < 0 && errno != EINTR)
            return false;
        for (int i = 0; i < ready; ++i) {
            const int fd = events[i].data.fd;
            // Stopping takes effect at once: events left in this batch are not handled, and open
            // connections stay until the loop is destroyed.
            if (fd == m_wake)
                return true;
            if (fd == m_listener) {
                acceptAll();
                continue;
            }
            const auto it = m_connections.find(fd);
            if (it == m_connections.end())
                continue;
            // When an error or hang-up comes with readable data, the data is read first and recv
            // reports the end afterwards. A connection being written is not watched for input, so
            // it is dropped here.
            if (events[i].events & (EPOLLERR | EPOLLHUP) && !(events[i].events & EPOLLIN)) {
                drop(fd);
                continue;
            }
            if (it->second.writing)
                onWritable(fd, it->second);
            else
                onReadable(fd, it->second);
        }
        expire(Clock::now());
    }
}

void HttpServer::Loop::acceptAll()
{
    for (;;) {
        sockaddr_storage from{};
        socklen_t fromLength = sizeof(from);
        const int fd = ::accept4(m_listener, reinterpret_cast<sockaddr*>(&from), &fromLength,
                                 SOCK_NONBLOCK | SOCK_CLOEXEC);
        if (fd < 0)
            return;
        // The limit is checked before the socket enters the map, so a surplus client costs one
        // send attempt and a close, with no buffer or deadline.
        if (m_connections.size() >= m_server.m_limits.maxConnections) {
            const std::string busy = serializeResponse(jsonRefusal(503, "too many connections"), false);
            [[maybe_unused]] const auto written = ::send(fd, busy.data(), busy.size(), MSG_NOSIGNAL);
            ::close(fd);
            continue;
        }
        // An answer goes out as soon as it is written, not after the client's delayed ACK.
        int yes = 1;
        ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &yes, sizeof(yes));
        Connection& connection = m_connections[fd];
        connection.peer = peerAddress(from);
        // Until its first byte arrives a new client is on the idle limit; onReadable() then
        // switches it to the request limit.
        connection.deadline = Clock::now() + m_server.m_limits.idleTimeout;
        epoll_event event{};
        event.events = EPOLLIN;
        event.data.fd = fd;
        ::epoll_ctl(m_epoll, EPOLL_CTL_ADD, fd, &event);
    }
}

void HttpServer::Loop::onReadable(int fd, Connection& connection)
{
    char chunk[ReadChunk];
    // One read per event is enough, since epoll is level-triggered here and reports the socket
    // again while bytes remain. This also lets other clients have their turn between chunks.
    const ssize_t got = ::recv(fd, chunk, sizeof(chunk), 0);
    if (got == 0 || (got < 0 && errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR)) {
        drop(fd);
        return;
    }
    if (got < 0)
        return;
    // Drained bytes are counted but never parsed, and they leave the deadline alone, so a client
    // that keeps sending is cut off by size or by time.
    if (connection.draining) {
        connection.drained += static_cast<std::size_t>(got);
        if (connection.drained > MaxDrainBytes)
            drop(fd);
        return;
    }
    if (!connection.requestStarted) {
        // The whole request must arrive within one deadline, however the client paces its bytes.
        connection.requestStarted = true;
        connection.deadline = Clock::now() + m_server.m_limits.requestTimeout;
    }
    connection.in.append(chunk, static_cast<std::size_t>(got));
    serveBuffered(fd, connection);
}

void HttpServer::Loop::serveBuffered(int fd, Connection& connection)
{
    // Answers every complete request in the buffer, in order. With two whole requests and half a
    // third, both answers gather in `out`, while the half stays in `in` and keeps requestStarted
    // set.
    while (!connection.closeAfterWrite && !connection.in.empty()) {
        HttpParse parse = parseHttpRequest(connection.in, m_server.m_limits);
        if (parse.state == HttpParse::State::Incomplete) {
            if (parse.expectsContinue && !connection.continueSent) {
                connection.continueSent = true;
                connection.out += "HTTP/1.1 100 Continue\r\n\r\n";
            }
            break;
        }
        if (parse.state == HttpParse::State::Refused) {
            m_server.m_log << "refused " << parse.status << ": " << parse.reason << std::endl;
            // After a refusal nobody can tell where the next request would begin, so the remaining
            // bytes are discarded and the connection is closed after the answer.
            connection.in.clear();
            connection.in.shrink_to_fit();
            queue(fd, connection, jsonRefusal(parse.status, parse.reason), false);
            break;
        }
        // Erasing before dispatch is fine because the parsed request owns its strings and does not
        // point into this buffer.
        connection.in.erase(0, parse.consumed);
        connection.continueSent = false;
        HttpRequest& request = parse.request;
        request.peer = connection.peer;
        // The handler runs on the loop's own thread, so no other connection is served until it
        // returns.
        const HttpResponse response = m_server.dispatch(request);
        queue(fd, connection, response, parse.request.keepAlive);
        // Bytes left over belong to the next request, which gets a full time limit of its own
        // instead of the remainder of the last one.
        if (!connection.in.empty())
            connection.deadline = Clock::now() + m_server.m_limits.requestTimeout;
    }
    if (connection.in.empty())
        connection.requestStarted = false;
    // This must stay the last step, since onWritable() may drop the connection and leave the
    // reference dangling.
    if (!connection.out.empty())
        onWritable(fd, connection);
}

void HttpServer::Loop::queue(int, Connection& connection, const HttpResponse& response, bool keepAlive)
{
    connection.out += serializeResponse(response, keepAlive);
    if (!keepAlive)
        connection.closeAfterWrite = true;
}

void HttpServer::Loop::onWritable(int fd, Connection& connection)
{
    while (connection.sent < connection.out.size()) {
        // MSG_NOSIGNAL turns a write to a client that has gone into an EPIPE error, handled below
        // by a drop, instead of a SIGPIPE that would by default end the process.
        const ssize_t put = ::send(fd, connection.out.data() + connection.sent,
                                   connection.out.size() - connection.sent, MSG_NOSIGNAL);
        if (put < 0) {
            if (errno == EAGAIN || errno == EWOULDBLOCK) {
                // The write deadline is set only when the socket first fills up. Later partial
                // writes do not extend it, so a client reading a few bytes at a time still has to
                // finish within one limit.
                if (!connection.writing) {
                    connection.deadline = Clock::now() + m_server.m_limits.requestTimeout;
                    watch(fd, connection, true);
                }
                return;
            }
            if (errno == EINTR)
                continue;
            drop(fd);
            return;
        }
        connection.sent += static_cast<std::size_t>(put);
    }
    connection.out.clear();
    connection.sent = 0;
    if (connection.closeAfterWrite) {
        ::shutdown(fd, SHUT_WR);
        connection.draining = true;
        connection.in.clear();
        connection.in.shrink_to_fit();
        // The shorter limit wins: with a request timeout of 200 ms the drain lasts 200 ms, with
        // the default 10 s it lasts one second.
        connection.deadline =
            Clock::now() + std::min<std::chrono::milliseconds>(DrainTime, m_server.m_limits.requestTimeout);
        if (connection.writing)
            watch(fd, connection, false);
        return;
    }
    if (connection.writing)
        watch(fd, connection, false);
    // With part of a request already buffered, the running deadline is kept; moving to the idle
    // limit would give that request extra time.
    if (!connection.requestStarted)
        connection.deadline = Clock::now() + m_server.m_limits.idleTimeout;
    // Requests that came pipelined behind the one answered wait in the buffer.
    if (!connection.in.empty() && !connection.writing)
        serveBuffered(fd, connection);
}

void HttpServer::Loop::watch(int fd, Connection& connection, bool forWriting)
{
    connection.writing = forWriting;
    epoll_event event{};
    event.events = forWriting ? EPOLLOUT : EPOLLIN;
    event.data.fd = fd;
    ::epoll_ctl(m_epoll, EPOLL_CTL_MOD, fd, &event);
}

void HttpServer::Loop::expire(Clock::time_point now)
{
    // Late sockets are collected first because drop() erases from the map, which would invalidate
    // the iterator of a loop running over it.
    std::vector<int> late;
    for (const auto& [fd, connection] : m_connections) {
        if (connection.deadline <= now)
            late.push_back(fd);
    }
    for (const int fd : late) {
        Connection& connection = m_connections[fd];
        // A 408 goes only to a client still sending its request. An idle one has asked nothing,
        // and during writing or draining the extra bytes would land inside or after another
        // answer.
        if (connection.requestStarted && !connection.writing && !connection.draining) {
            // Best effort: a client that stopped reading gets no answer at all.
            const std::string answer =
                serializeResponse(jsonRefusal(408, "request not complete in time"), false);
            [[maybe_unused]] const auto written = ::send(fd, answer.data(), answer.size(), MSG_NOSIGNAL);
            m_server.m_log << "refused 408: request not complete in time" << std::endl;
        }
        drop(fd);
    }
}

void HttpServer::Loop::drop(int fd)
{
    ::epoll_ctl(m_epoll, EPOLL_CTL_DEL, fd, nullptr);
    ::close(fd);
    // The kernel may give the same number to the next accepted client, so the entry has to go
    // together with the socket or the newcomer would inherit its state.
    m_connections.erase(fd);
}

int HttpServer::Loop::nextTimeoutMs() const
{
    // -1 makes epoll_wait sleep without limit, as no deadline exists until someone connects.
    if (m_connections.empty())
        return -1;
    Clock::time_point soonest = Clock::time_point::max();
    for (const auto& [fd, connection] : m_connections)
        soonest = std::min(soonest, connection.deadline);
    // Rounding up avoids waking too early: 0.4 ms left becomes 1, where rounding down would give 0
    // and spin until the deadline. Overdue deadlines become 0, and the 60-second cap keeps the
    // value within an int.
    const auto wait = std::chrono::ceil<std::chrono::milliseconds>(soonest - Clock::now()).count();
    return wait < 0 ? 0 : static_cast<int>(std::min<long long>(wait, 60'000));
}

HttpServer::HttpServer(const HttpLimits& limits, std::ostream& log)
    : m_limits(limits)
    , m_log(log)
    , m_loop(std::make_unique<Loop>(*this))
{
}

HttpServer::~HttpServer() = default;

void HttpServer::handle(const std::string& method, const std::string& path, Handler handler)
{
    // Registering the same path and method again replaces the earlier handler.
    m_routes[path][method] = std::move(handler);
}

int HttpServer::listen(const ListenAddress& address)
{
    return m_loop->listen(address);
}

bool HttpServer::run()
{
    return m_loop->run();
}

void HttpServer::stop()
{
    m_loop->stop();
}

HttpResponse HttpServer::dispatch(const HttpRequest& request)
{
    HttpResponse response;
    // The path is matched exactly and before the method, so an unknown path gets 404, while a
    // known path with the wrong method gets 405 and the list of methods it accepts.
    const auto route = m_routes.find(request.path);
    if (route == m_routes.end()) {
        response = jsonRefusal(404, "no such operation");
    } else if (const auto handler = route->second.find(request.method); handler == route->second.end()) {
        std::string allowed;
        for (const auto& [method, unused] : route->second)
            allowed += (allowed.empty() ? "" : ", ") + method;
        response = jsonRefusal(405, "use " + allowed);
        response.headers.emplace_back("Allow", allowed);
    } else {
        // An exception must not leave the loop, or one failing handler would end service for all
        // clients. Its text goes to the log, and the client sees only a general 500.
        try {
            response = handler->second(request);
        } catch (const std::exception& e) {
            m_log << "error in " << request.method << " " << request.path << ": " << e.what() << std::endl;
            response = jsonRefusal(500, "internal error");
        } catch (...) {
            m_log << "error in " << request.method << " " << request.path << ": unknown error" << std::endl;
            response = jsonRefusal(500, "internal error");
        }
    }
    m_log << request.method << " " << request.path << " " << response.status << std::endl;
    return response;
}

} // namespace velmora::http
