// SPDX-License-Identifier: MIT
#include "tests/support/RawHttpClient.h"

#include <arpa/inet.h>
#include <fstream>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace velmora::test {

namespace {

using Clock = std::chrono::steady_clock;

} // namespace

// Plain blocking sockets for tests that need control over the bytes and the timing of a request.
// RawClient connects in its constructor, so connected() is to be checked before the first send();
// receive() keeps adding to one buffer and uses answers() to tell when enough has come.
// SlowClients keeps many such connections busy from a thread, and the free functions build a
// request or take an answer apart.
RawClient::RawClient(int port)
{
    m_fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<std::uint16_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    m_connected = ::connect(m_fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)) == 0;
}

RawClient::~RawClient()
{
    ::close(m_fd);
}

bool RawClient::send(const std::string& bytes)
{
    std::size_t done = 0;
    while (done < bytes.size()) {
        // The kernel may take only part of the bytes, hence the loop. MSG_NOSIGNAL makes a closed
        // connection an error result instead of a SIGPIPE that would end the test process.
        const ssize_t put = ::send(m_fd, bytes.data() + done, bytes.size() - done, MSG_NOSIGNAL);
        if (put <= 0)
            return false;
        done += static_cast<std::size_t>(put);
    }
    return true;
}

// The buffer is never emptied, so count means answers since the connection began: for the second
// answer on it, ask for 2. The timeout covers the whole call, not each read.
std::string RawClient::receive(std::chrono::milliseconds timeout, std::size_t count)
{
    const auto end = Clock::now() + timeout;
    while (!m_closed && answers() < count) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - Clock::now()).count();
        pollfd wait{m_fd, POLLIN, 0};
        if (left <= 0 || ::poll(&wait, 1, static_cast<int>(left)) <= 0)
            break;
        char chunk[4096];
        const ssize_t got = ::recv(m_fd, chunk, sizeof(chunk), 0);
        if (got <= 0) {
            m_closed = true;
            break;
        }
        m_received.append(chunk, static_cast<std::size_t>(got));
    }
    return m_received;
}

// Answers whose body has fully arrived, by their Content-Length.
std::size_t RawClient::answers() const
{
    std::size_t count = 0;
    std::size_t at = 0;
    for (;;) {
        const std::size_t headEnd = m_received.find("\r\n\r\n", at);
        if (headEnd == std::string::npos)
            return count;
        const std::size_t length = m_received.find("Content-Length: ", at);
        // Without the header in this head the body counts as empty. For "HTTP/1.1 200 OK",
        // "Content-Length: 5" and "hello", the header is found at 17 and the head ends at 34, so
        // the answer is complete at 34 + 4 + 5 = 43 bytes.
        const std::size_t body = length < headEnd ? std::stoul(m_received.substr(length + 16, 20)) : 0;
        if (m_received.size() < headEnd + 4 + body)
            return count;
        ++count;
        at = headEnd + 4 + body;
    }
}

SlowClients::SlowClients(int port, int count, const std::string& requestLine)
{
    for (int i = 0; i < count; ++i) {
        m_clients.push_back(std::make_unique<RawClient>(port));
        m_started = m_started && m_clients.back()->send(requestLine + "\r\n");
    }
    // Started only after m_clients is filled, so the vector no longer changes while the thread
    // walks it. A failed send is ignored, so one client being cut off does not stop the others.
    m_trickle = std::thread([this] {
        for (int line = 0; !m_done; ++line) {
            for (const auto& client : m_clients)
                client->send("X-Slow-" + std::to_string(line) + ": 1\r\n");
            std::this_thread::sleep_for(std::chrono::milliseconds(200));
        }
    });
}

SlowClients::~SlowClients()
{
    // The thread must be joined before m_clients is destroyed; it sees the flag after its current
    // sleep at the latest.
    m_done = true;
    m_trickle.join();
}

int statusOf(const std::string& answer)
{
    if (answer.size() < 12 || answer.compare(0, 9, "HTTP/1.1 ") != 0)
        return 0;
    return std::atoi(answer.substr(9, 3).c_str());
}

nlohmann::json bodyOf(const std::string& answer)
{
    const std::size_t headEnd = answer.find("\r\n\r\n");
    if (headEnd == std::string::npos)
        return nlohmann::json(nlohmann::json::value_t::discarded);
    // The last argument turns exceptions off, so broken JSON gives a discarded value.
    return nlohmann::json::parse(answer.substr(headEnd + 4), nullptr, false);
}

std::string postRequest(const std::string& path, const std::string& body, const std::string& extraHeaders)
{
    return "POST " + path + " HTTP/1.1\r\nHost: test\r\n" + extraHeaders +
           "Content-Length: " + std::to_string(body.size()) + "\r\n\r\n" + body;
}

std::size_t peakMemoryKiB(const std::string& pid)
{
    std::ifstream status("/proc/" + pid + "/status");
    std::string line;
    while (std::getline(status, line)) {
        // stoul skips the blanks before the number and stops at the unit after it.
        if (line.rfind("VmHWM:", 0) == 0)
            return std::stoul(line.substr(6));
    }
    return 0;
}

} // namespace velmora::test
