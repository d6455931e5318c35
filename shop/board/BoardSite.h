// SPDX-License-Identifier: MIT
#pragma once

#include "httpserver/HttpServer.h"
#include "shop/board/BoardOrders.h"
#include "shop/board/BoardSessions.h"

#include <string>

namespace velmora::shop {

/// The board's web site on our HTTP server: the page and what it loads (all served from here, under a
/// strict Content-Security-Policy, no inline script or style), the login, and the JSON the page polls
/// and posts. Every /api route but the login needs a session; every POST but the login also needs the
/// session's CSRF token in the X-Board-CSRF header and a JSON body.
///
///     GET  /                      the page
///     GET  /board.js, /board.css, /new-order.wav
///     POST /api/login             {"password": "..."} -> session cookie, {"csrf": "..."}
///     POST /api/logout
///     GET  /api/orders            BoardOrders::state() and the session's "csrf"
///     POST /api/answer            {"id": "...", "decision": "accept"|"propose"|"confirm", "period": "20:30"}
class BoardSite {
public:
    BoardSite(BoardOrders& orders, std::string passwordHash, std::string shopName);

    void install(http::HttpServer& server);

    /// The headers every answer of the board carries.
    static void addSecurityHeaders(http::HttpResponse& response);

private:
    http::HttpResponse login(const http::HttpRequest& request);
    http::HttpResponse logout(const http::HttpRequest& request);
    http::HttpResponse orders(const http::HttpRequest& request);
    http::HttpResponse answer(const http::HttpRequest& request);
    /// The session of an action, or a refusal in `refused`.
    const BoardSessions::Session* actionSession(const http::HttpRequest& request,
                                                http::HttpResponse& refused);

    BoardOrders& m_orders;
    std::string m_passwordHash;
    std::string m_shopName;
    BoardSessions m_sessions;
};

} // namespace velmora::shop
