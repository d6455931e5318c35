// SPDX-License-Identifier: MIT
#pragma once

#include <string>

namespace velmora::engine {

/// The platform's primitive for "can we reach that host": a TCP connection attempt.
class ConnectivityProbe {
public:
    /// Connects to host:port and closes again; true when the connection was made within timeoutMs
    /// (name lookup included: a resolver that does not answer in time fails the probe). Blocks the
    /// calling thread for at most timeoutMs.
    static bool tryConnect(const std::string& host, int port, int timeoutMs);
};

} // namespace velmora::engine
