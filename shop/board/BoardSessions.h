// SPDX-License-Identifier: MIT
#pragma once

#include <chrono>
#include <cstddef>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace velmora::shop {

/// The logged-in browsers of the board. A session is a random token that travels only in an HttpOnly,
/// SameSite=Strict cookie, and carries its own random CSRF token, which the page sends back in a header
/// with every action: a page of another site can neither read the one nor forge the other.
class BoardSessions {
public:
    using Clock = std::chrono::steady_clock;

    static constexpr const char* CookieName = "velmora_board";

    explicit BoardSessions(std::chrono::minutes idleLimit = std::chrono::hours(14),
                           std::size_t maxSessions = 64);

    struct Session {
        std::string token;
        std::string csrf;
        Clock::time_point lastSeen;
    };

    /// A new session; the oldest one is dropped when there are too many.
    const Session& open(Clock::time_point now = Clock::now());
    /// The live session a Cookie header names, its idle time renewed; nothing when there is none.
    const Session* find(std::string_view cookieHeader, Clock::time_point now = Clock::now());
    void close(std::string_view cookieHeader);

    /// The Set-Cookie value that hands a session to the browser, and the one that takes it back.
    static std::string cookieFor(const Session& session);
    static std::string expiredCookie();

    /// Whether a login may be tried now: after repeated failures, logins wait a while.
    bool loginAllowed(Clock::time_point now = Clock::now());
    void loginFailed(Clock::time_point now = Clock::now());
    void loginSucceeded();

private:
    std::chrono::minutes m_idleLimit;
    std::size_t m_maxSessions;
    std::map<std::string, Session> m_sessions;
    int m_failures = 0;
    Clock::time_point m_firstFailure;
    Clock::time_point m_lockedUntil;
};

/// The value of one cookie in a Cookie header, or nothing.
std::optional<std::string> cookieValue(std::string_view header, std::string_view name);

/// Whether two texts are equal, in a time that depends on their length only.
bool sameSecret(std::string_view a, std::string_view b);

/// So many random bytes from the system's generator, as hexadecimal digits.
std::string randomHex(std::size_t bytes);

} // namespace velmora::shop
