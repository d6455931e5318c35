// SPDX-License-Identifier: MIT
#pragma once

#include <chrono>
#include <cstddef>

namespace velmora::http {

/// What one client may cost a server of ours. Every bound is a setting (ServerOptions); the defaults
/// fit the small forms and records our operations read, with room to spare.
struct HttpLimits {
    /// The request line, target included: longer gets 414.
    std::size_t maxRequestLineBytes = 8 * 1024;
    /// The whole head, request line and header lines: longer gets 431.
    std::size_t maxHeaderBytes = 16 * 1024;
    /// Header lines in one request: more get 431.
    std::size_t maxHeaderCount = 64;
    /// The body a request may announce: more gets 413 before any of it is read.
    std::size_t maxBodyBytes = 16 * 1024;
    /// From a request's first byte to its last, however the client paces them: later gets 408. The
    /// same bound applies to a client taking its answer.
    std::chrono::milliseconds requestTimeout{10'000};
    /// How long a kept-alive connection may wait for its next request.
    std::chrono::milliseconds idleTimeout{5'000};
    /// Open connections at once; one more is answered 503 and closed.
    std::size_t maxConnections = 1024;
};

} // namespace velmora::http
