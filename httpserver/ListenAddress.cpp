// SPDX-License-Identifier: MIT
#include "httpserver/ListenAddress.h"

#include <charconv>

namespace velmora::http {

// Splits the text at its last colon and gives nothing unless both halves are well formed; whether
// the host exists is not checked.
std::optional<ListenAddress> ListenAddress::parse(const std::string& text)
{
    const auto colon = text.rfind(':');
    if (colon == std::string::npos || colon == 0 || colon + 1 == text.size())
        return std::nullopt;
    std::string host = text.substr(0, colon);
    if (host.front() == '[') {
        if (host.size() < 3 || host.back() != ']')
            return std::nullopt;
        // "[::1]:8080" leaves "::1" here.
        host = host.substr(1, host.size() - 2);
    } else if (host.find(':') != std::string::npos) {
        // Without brackets, "::1:8080" could be an address alone or one with a port.
        return std::nullopt;
    }
    const std::string portText = text.substr(colon + 1);
    int port = -1;
    const auto [end, ec] = std::from_chars(portText.data(), portText.data() + portText.size(), port);
    // Trailing characters are refused too: "80x" stops before the end.
    if (ec != std::errc() || end != portText.data() + portText.size() || port < 0 || port > 65535)
        return std::nullopt;
    return ListenAddress{std::move(host), port};
}

} // namespace velmora::http
