// SPDX-License-Identifier: MIT
#include "httpserver/HttpServer.h"

#include "tests/support/RawHttpClient.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <arpa/inet.h>
#include <chrono>
#include <dirent.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sstream>
#include <stdexcept>
#include <sys/socket.h>
#include <thread>
#include <vector>

namespace velmora::http {
namespace {

using test::bodyOf;
using test::RawClient;
using test::statusOf;

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

/// A server of ours on a free loopback port, its loop on a thread of the test, with an echo
/// operation and one that throws.
class RunningServer {
public:
    // Handlers are registered and the port is open before the thread starts, so a client may
    // connect as soon as the constructor returns. Until run() accepts it, the connection waits in
    // the kernel's queue.
    explicit RunningServer(const HttpLimits& limits = {})
        : m_server(limits, m_log)
    {
        m_server.handle("POST", "/echo", [](const HttpRequest& request) {
            return HttpResponse{200, "text/plain", request.body, {}};
        });
        // The return type is spelled out because a body that only throws would be deduced as void,
        // which does not fit a handler.
        m_server.handle("POST", "/fail", [](const HttpRequest&) -> HttpResponse {
            throw std::runtime_error("broken handler");
        });
        // Port 0 lets the kernel pick a free one, and listen() returns the port really bound.
        // Tests running side by side therefore do not collide.
        m_port = m_server.listen({"127.0.0.1", 0});
        m_thread = std::thread([this] { m_server.run(); });
    }
    ~RunningServer()
    {
        // Must come before the join: the thread ends only when run() returns. This is called from
        // the test's thread while the loop runs on the other.
        m_server.stop();
        m_thread.join();
    }

    int port() const { return m_port; }

private:
    // Declared before the server, which is constructed with it, so it is built first and destroyed
    // last.
    std::ostringstream m_log;
    HttpServer m_server;
    int m_port = 0;
    std::thread m_thread;
};

// Extra headers are whole lines, each with its own line break, as in "Connection: close\r\n".
std::string echoRequest(const std::string& body, const std::string& extraHeaders = "")
{
    return test::postRequest("/echo", body, extraHeaders);
}

// The file descriptors of this process that are TCP sockets bound to the port: the listener and the
// server's side of each connection.
std::vector<int> socketsOnPort(int port, bool listening)
{
    std::vector<int> found;
    // Linux only. If the directory cannot be opened the result is empty, and the callers' checks
    // on its size fail.
    DIR* fds = ::opendir("/proc/self/fd");
    while (dirent* entry = fds ? ::readdir(fds) : nullptr) {
        const int fd = std::atoi(entry->d_name);
        sockaddr_in local{};
        socklen_t length = sizeof(local);
        int accepting = 0;
        socklen_t flagLength = sizeof(accepting);
        // The entries "." and ".." read as 0 and drop out together with the standard streams, and
        // getsockname fails for whatever is not a socket. The test's own clients live in this
        // process too, but their local port is a different one, so comparing the local port keeps
        // only the server's ends.
        if (fd <= 2 || ::getsockname(fd, reinterpret_cast<sockaddr*>(&local), &length) != 0 ||
            local.sin_family != AF_INET || ntohs(local.sin_port) != port ||
            ::getsockopt(fd, SOL_SOCKET, SO_ACCEPTCONN, &accepting, &flagLength) != 0)
            continue;
        if ((accepting != 0) == listening)
            found.push_back(fd);
    }
    if (fds)
        ::closedir(fds);
    return found;
}

TEST(HttpServer, AnswersKeptAliveAndPipelinedRequestsInOrder)
{
    RunningServer server;
    RawClient client(server.port());
    ASSERT_TRUE(client.connected());
    // Both requests go out in one send, so the second may already be waiting while the first is
    // handled.
    ASSERT_TRUE(client.send(echoRequest("one") + echoRequest("two")));
    const std::string answers = client.receive(5000ms, 2);
    EXPECT_EQ(statusOf(answers), 200);
    EXPECT_LT(answers.find("\r\n\r\none"), answers.find("\r\n\r\ntwo")) << answers;
    ASSERT_TRUE(client.send(echoRequest("three", "Connection: close\r\n")));
    const std::string last = client.receive(5000ms, 3);
    // Pins Connection: close as the last header, directly before the body.
    EXPECT_NE(last.find("Connection: close\r\n\r\nthree"), std::string::npos) << last;
    EXPECT_FALSE(client.closedByServer() && last.find("three") == std::string::npos);
}

// Host is HTTP/1.1's; an HTTP/1.0 client may leave it out and is served.
TEST(HttpServer, ServesHttpOneZeroWithoutHost)
{
    RunningServer server;
    RawClient client(server.port());
    ASSERT_TRUE(client.send("POST /echo HTTP/1.0\r\nContent-Length: 5\r\n\r\nhello"));
    const std::string answer = client.receive();
    EXPECT_EQ(statusOf(answer), 200) << answer;
    EXPECT_NE(answer.find("\r\n\r\nhello"), std::string::npos) << answer;
}

struct RefusalCase {
    const char* name;
    std::string request;
    // Expected twice: in the status line and as "code" in the JSON body.
    int status;
};

void PrintTo(const RefusalCase& row, std::ostream* os)
{
    *os << row.name;
}

class HttpRefusals : public ::testing::TestWithParam<RefusalCase> {};

TEST_P(HttpRefusals, GetAJsonAnswerAndTheServerGoesOn)
{
    RunningServer server;
    {
        RawClient client(server.port());
        ASSERT_TRUE(client.send(GetParam().request));
        const std::string answer = client.receive();
        EXPECT_EQ(statusOf(answer), GetParam().status) << answer;
        EXPECT_EQ(bodyOf(answer)["code"], GetParam().status) << answer;
    }
    // A fresh connection after the first client is gone shows that the loop survived the refusal,
    // even when the handler threw.
    RawClient next(server.port());
    ASSERT_TRUE(next.send(echoRequest("still here")));
    EXPECT_EQ(statusOf(next.receive()), 200);
}

// Every header gets its own name, so the count is what is refused, not a repeated header.
std::string manyHeaders(int count)
{
    std::string lines;
    for (int i = 0; i < count; ++i)
        lines += "X-Header-" + std::to_string(i) + ": " + std::to_string(i) + "\r\n";
    return lines;
}

// These run with the default limits, so the oversized rows must stay above them: 200 extra
// headers, a 64 KiB header value and a 20000 byte body. A known path with another method gives
// 405, an unknown path 404.
INSTANTIATE_TEST_SUITE_P(
    HttpServer, HttpRefusals,
    ::testing::Values(
        RefusalCase{"UnknownPath", "POST /nothing HTTP/1.1\r\nHost: x\r\n\r\n", 404},
        RefusalCase{"OtherMethod", "GET /echo HTTP/1.1\r\nHost: x\r\n\r\n", 405},
        RefusalCase{"ThrowingHandler", "POST /fail HTTP/1.1\r\nHost: x\r\n\r\n", 500},
        RefusalCase{"OneOneWithoutHost", "POST /echo HTTP/1.1\r\nContent-Length: 1\r\n\r\nx", 400},
        RefusalCase{"Garbage", "\x16\x03\x01 \xfc\x03\x03\r\n\r\n", 400},
        RefusalCase{"TooManyHeaders", echoRequest("x", manyHeaders(200)), 431},
        RefusalCase{"HeadOverLimit", echoRequest("x", "X-Big: " + std::string(64 * 1024, 'a') + "\r\n"), 431},
        RefusalCase{"BodyOverLimit", echoRequest(std::string(20000, 'b')), 413}),
    [](const auto& row) { return std::string(row.param.name); });

// The deadline counts from a request's first byte: a client that keeps sending a little at a time
// is cut off all the same.
TEST(HttpServer, WholeRequestHasOneDeadline)
{
    HttpLimits limits;
    // Five times the pause between two lines below. A timeout restarted by each line would thus
    // never fire, and only one counted from the first byte can.
    limits.requestTimeout = 500ms;
    RunningServer server(limits);
    RawClient client(server.port());
    ASSERT_TRUE(client.send("POST /echo HTTP/1.1\r\n"));
    const auto start = Clock::now();
    bool cutOff = false;
    for (int line = 0; line < 50 && !cutOff; ++line) {
        std::this_thread::sleep_for(100ms);
        cutOff = !client.send("X-Line-" + std::to_string(line) + ": 1\r\n");
        // Gives the client a chance to see that the server has closed. The result is not needed
        // here, as the 408 is looked for after the loop.
        client.receive(1ms);
        cutOff = cutOff || client.closedByServer();
    }
    const std::string answer = client.receive(2000ms);
    EXPECT_TRUE(cutOff || client.closedByServer());
    // Sending all 50 lines takes at least 5 s, so finishing below 4 s proves that the server ended
    // it and not the loop.
    EXPECT_LT(Clock::now() - start, 4s);
    EXPECT_EQ(statusOf(answer), 408) << answer;
}

TEST(HttpServer, AnswersWithoutDelayAndQueuesBursts)
{
    RunningServer server;
    const std::vector<int> listeners = socketsOnPort(server.port(), true);
    ASSERT_EQ(listeners.size(), 1u);
    tcp_info info{};
    socklen_t length = sizeof(info);
    // No client has connected yet, so the value read is the queue's capacity and not the number
    // waiting. The kernel caps it at its somaxconn setting, so a host set below 128 fails this
    // check.
    ASSERT_EQ(::getsockopt(listeners[0], IPPROTO_TCP, TCP_INFO, &info, &length), 0);
    // On a listening socket the kernel reports the accept queue's length here.
    EXPECT_GE(info.tcpi_sacked, 128u);

    RawClient client(server.port());
    ASSERT_TRUE(client.send(echoRequest("hello")));
    // An answer proves that the connection was accepted; before that the server has no descriptor
    // for it to be found. The client stays in scope so that the connection remains open during the
    // check.
    ASSERT_EQ(statusOf(client.receive()), 200);
    const std::vector<int> accepted = socketsOnPort(server.port(), false);
    ASSERT_FALSE(accepted.empty());
    for (const int fd : accepted) {
        int noDelay = 0;
        socklen_t flagLength = sizeof(noDelay);
        // Without this option, Nagle's algorithm may hold back a small segment until earlier data
        // is acknowledged, which delays short answers.
        ASSERT_EQ(::getsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &noDelay, &flagLength), 0);
        EXPECT_NE(noDelay, 0) << "fd " << fd;
    }
}

TEST(HttpServer, ConnectionsBeyondTheLimitAreTurnedAway)
{
    HttpLimits limits;
    limits.maxConnections = 3;
    RunningServer server(limits);
    std::vector<std::unique_ptr<RawClient>> held;
    for (int i = 0; i < 3; ++i) {
        held.push_back(std::make_unique<RawClient>(server.port()));
        ASSERT_TRUE(held.back()->send(echoRequest("held")));
        // Waiting for each answer makes sure the connection is accepted and counted before the
        // next one. A mere connect could still be sitting in the kernel's queue.
        ASSERT_EQ(statusOf(held.back()->receive()), 200);
    }
    RawClient extra(server.port());
    // This client sends nothing: the 503 comes from connecting alone.
    EXPECT_EQ(statusOf(extra.receive()), 503);
    // Once one leaves, the server notices and takes a new one.
    held.pop_back();
    int status = 0;
    // The server learns of the departure in its own time, so early tries may still be turned away.
    // Each try uses a new connection and ignores the result of send, which can fail if the server
    // has already closed.
    for (int attempt = 0; attempt < 50 && status != 200; ++attempt) {
        RawClient later(server.port());
        later.send(echoRequest("now"));
        status = statusOf(later.receive());
    }
    EXPECT_EQ(status, 200);
}

} // namespace
} // namespace velmora::http
