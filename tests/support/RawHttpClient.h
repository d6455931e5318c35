// SPDX-License-Identifier: MIT
#pragma once

#include <nlohmann/json.hpp>

#include <atomic>
#include <chrono>
#include <cstddef>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace velmora::test {

/// One raw TCP connection to a loopback server, to send exactly the bytes a hostile or slow client
/// would, and to read what comes back.
class RawClient {
public:
    explicit RawClient(int port);
    ~RawClient();
    RawClient(const RawClient&) = delete;
    RawClient& operator=(const RawClient&) = delete;

    bool connected() const { return m_connected; }

    /// False once the server has closed or reset the connection.
    bool send(const std::string& bytes);

    /// Everything received so far, after waiting until the server closes, `count` answers are
    /// complete, or the time runs out.
    std::string receive(std::chrono::milliseconds timeout = std::chrono::milliseconds(5000),
                        std::size_t count = 1);

    bool closedByServer() const { return m_closed; }

private:
    std::size_t answers() const;

    int m_fd = -1;
    bool m_connected = false;
    bool m_closed = false;
    std::string m_received;
};

/// Clients that started a request and send one more header line of it every 200 ms, well within any
/// time-out of one read, until they are destroyed or the server cuts them off.
class SlowClients {
public:
    SlowClients(int port, int count, const std::string& requestLine);
    ~SlowClients();
    SlowClients(const SlowClients&) = delete;
    SlowClients& operator=(const SlowClients&) = delete;

    /// Whether every client connected and sent its request line.
    bool started() const { return m_started; }

private:
    std::vector<std::unique_ptr<RawClient>> m_clients;
    std::atomic<bool> m_done = false;
    bool m_started = true;
    std::thread m_trickle;
};

/// The status of an HTTP/1.1 answer's first line, 0 when there is none.
int statusOf(const std::string& answer);

/// The body of an answer read as JSON (discarded when it is not).
nlohmann::json bodyOf(const std::string& answer);

/// A POST request of that body, with any extra header lines given whole ("Name: value\r\n").
std::string postRequest(const std::string& path, const std::string& body,
                        const std::string& extraHeaders = "");

/// The peak resident memory of a process (VmHWM), in KiB; 0 when it cannot be read.
std::size_t peakMemoryKiB(const std::string& pid = "self");

} // namespace velmora::test
