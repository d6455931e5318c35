// SPDX-License-Identifier: MIT
#include "shop/board/BoardSessions.h"

#include "httpserver/FormData.h"

#include <QRandomGenerator>

#include <algorithm>
#include <vector>

namespace velmora::shop {

namespace {

// Keeps the board's logged-in browsers in memory and slows down password guessing. open() stores a
// session under a random token, cookieFor() hands that token out, and find() and close() read it
// back from a later Cookie header through cookieValue(). The login counters are one set for the
// whole object, not one per browser. The caller asks loginAllowed() before checking a password and
// reports the result through loginFailed() or loginSucceeded().
constexpr int FailuresBeforeWait = 5;
constexpr std::chrono::seconds FailureWindow{60};
constexpr std::chrono::seconds LoginWait{30};

} // namespace

std::optional<std::string> cookieValue(std::string_view header, std::string_view name)
{
    while (!header.empty()) {
        const auto end = header.find(';');
        const std::string_view pair = http::trimmedSpaces(header.substr(0, end));
        // Only the first equals sign splits the pair, so a value may itself contain more of them;
        // a pair without one is skipped.
        const auto equals = pair.find('=');
        if (equals != std::string_view::npos && http::trimmedSpaces(pair.substr(0, equals)) == name)
            return std::string(http::trimmedSpaces(pair.substr(equals + 1)));
        if (end == std::string_view::npos)
            break;
        header.remove_prefix(end + 1);
    }
    return std::nullopt;
}

bool sameSecret(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    unsigned char difference = 0;
    // The differences are gathered over the full length instead of returning at the first
    // mismatch, which would show through timing how many leading characters were right.
    for (std::size_t i = 0; i < a.size(); ++i)
        difference |= static_cast<unsigned char>(a[i] ^ b[i]);
    return difference == 0;
}

std::string randomHex(std::size_t bytes)
{
    static const char digits[] = "0123456789abcdef";
    std::string text;
    text.reserve(bytes * 2);
    for (std::size_t i = 0; i < bytes; ++i) {
        const auto byte = static_cast<unsigned>(QRandomGenerator::system()->bounded(256));
        // High half first: byte 167 (0xa7) becomes "a7".
        text += digits[byte >> 4];
        text += digits[byte & 15];
    }
    return text;
}

BoardSessions::BoardSessions(std::chrono::minutes idleLimit, std::size_t maxSessions)
    : m_idleLimit(idleLimit)
    , m_maxSessions(maxSessions)
{
}

const BoardSessions::Session& BoardSessions::open(Clock::time_point now)
{
    while (m_sessions.size() >= m_maxSessions) {
        const auto oldest =
            std::min_element(m_sessions.begin(), m_sessions.end(), [](const auto& a, const auto& b) {
                return a.second.lastSeen < b.second.lastSeen;
            });
        m_sessions.erase(oldest);
    }
    Session session{randomHex(32), randomHex(32), now};
    // The key is copied out first because the session is moved in the next statement.
    const std::string token = session.token;
    return m_sessions.emplace(token, std::move(session)).first->second;
}

const BoardSessions::Session* BoardSessions::find(std::string_view cookieHeader, Clock::time_point now)
{
    const std::optional<std::string> token = cookieValue(cookieHeader, CookieName);
    if (!token)
        return nullptr;
    const auto found = m_sessions.find(*token);
    if (found == m_sessions.end())
        return nullptr;
    if (now - found->second.lastSeen > m_idleLimit) {
        // An expired session is removed when its cookie is next looked up; until then it still
        // counts towards the limit in open().
        m_sessions.erase(found);
        return nullptr;
    }
    found->second.lastSeen = now;
    return &found->second;
}

void BoardSessions::close(std::string_view cookieHeader)
{
    if (const std::optional<std::string> token = cookieValue(cookieHeader, CookieName))
        m_sessions.erase(*token);
}

std::string BoardSessions::cookieFor(const Session& session)
{
    return std::string(CookieName) + "=" + session.token + "; Path=/; HttpOnly; SameSite=Strict";
}

std::string BoardSessions::expiredCookie()
{
    return std::string(CookieName) + "=; Path=/; HttpOnly; SameSite=Strict; Max-Age=0";
}

bool BoardSessions::loginAllowed(Clock::time_point now)
{
    return now >= m_lockedUntil;
}

void BoardSessions::loginFailed(Clock::time_point now)
{
    // The window starts at the first failure and is not moved by later ones; a failure more than
    // 60 seconds after it starts a new count at 1.
    if (m_failures == 0 || now - m_firstFailure > FailureWindow) {
        m_failures = 0;
        m_firstFailure = now;
    }
    if (++m_failures >= FailuresBeforeWait) {
        // With failures at 0, 5, 10, 15 and 20 seconds, the fifth blocks logins until second 50,
        // and counting starts afresh.
        m_lockedUntil = now + LoginWait;
        m_failures = 0;
    }
}

void BoardSessions::loginSucceeded()
{
    m_failures = 0;
}

} // namespace velmora::shop
