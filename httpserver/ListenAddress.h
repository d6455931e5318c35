// SPDX-License-Identifier: MIT
#pragma once

#include <optional>
#include <string>

namespace velmora::http {

/// Where a server listens: "HOST:PORT", port 0 asking the system for a free port.
struct ListenAddress {
    std::string host = "127.0.0.1";
    int port = 8080;

    /// Parses "HOST:PORT" (an IPv6 host in brackets, "[::1]:8080"); nothing when malformed.
    static std::optional<ListenAddress> parse(const std::string& text);
};

} // namespace velmora::http
