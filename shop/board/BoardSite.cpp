// SPDX-License-Identifier: MIT
#include "shop/board/BoardSite.h"

#include "engine/io/JsonBounds.h"
#include "httpserver/FormData.h"
#include "httpserver/HttpServing.h"
#include "shop/board/BoardAssets.h"
#include "shop/board/NewOrderSound.h"
#include "shop/board/PasswordHash.h"

namespace velmora::shop {

namespace {

using Json = nlohmann::ordered_json;

// Serves the board's page and its JSON routes, standing between the HTTP server and BoardOrders.
// install() binds the routes; login() opens a session and hands out its cookie and CSRF token,
// which actionSession() then demands for logout() and answer(), while orders() needs the cookie
// alone. JSON answers, refusals included, pass through this helper and so carry the security
// headers; the static files add them in their own handlers. Orders are read and answered through
// m_orders, and the logins live in m_sessions.
http::HttpResponse json(int status, const Json& body)
{
    http::HttpResponse response = http::jsonResponse(status, body);
    BoardSite::addSecurityHeaders(response);
    return response;
}

http::HttpResponse refusal(int status, const std::string& text)
{
    return json(status, {{"ok", false}, {"text", text}});
}

// Returns nothing for a wrong media type as well as for a body that does not parse as an object.
// An HTML form cannot send application/json, so the type check also turns away plain cross-site
// form posts.
std::optional<Json> jsonBody(const http::HttpRequest& request)
{
    if (!http::hasMediaType(request.header("Content-Type"), "application/json"))
        return std::nullopt;
    std::string problem;
    return engine::io::parseJsonObject(request.body, problem);
}

// A missing member and one of another type both come back as empty text, so callers need no
// separate type check.
std::string textMember(const Json& body, const char* name)
{
    const auto found = body.find(name);
    return found != body.end() && found->is_string() ? found->get<std::string>() : std::string();
}

} // namespace

BoardSite::BoardSite(BoardOrders& orders, std::string passwordHash, std::string shopName)
    : m_orders(orders)
    , m_passwordHash(std::move(passwordHash))
    , m_shopName(std::move(shopName))
{
}

void BoardSite::addSecurityHeaders(http::HttpResponse& response)
{
    // Scripts and styles load from this origin only and inline ones are blocked, so a new page
    // asset has to be served by install() rather than embedded or linked from elsewhere.
    response.headers.emplace_back("Content-Security-Policy",
                                  "default-src 'self'; script-src 'self'; style-src 'self'; img-src 'self'; "
                                  "media-src 'self'; connect-src 'self'; object-src 'none'; base-uri 'none'; "
                                  "form-action 'self'; frame-ancestors 'none'");
    response.headers.emplace_back("X-Content-Type-Options", "nosniff");
    response.headers.emplace_back("X-Frame-Options", "DENY");
    response.headers.emplace_back("Referrer-Policy", "no-referrer");
    // The answers include orders and CSRF tokens, which should not remain in a browser or proxy
    // cache.
    response.headers.emplace_back("Cache-Control", "no-store");
}

void BoardSite::install(http::HttpServer& server)
{
    for (const BoardAsset& asset : boardAssets()) {
        // The handler holds a reference to the asset, not a copy, so the table behind
        // boardAssets() must live as long as the server can call it.
        server.handle("GET", asset.path, [&asset](const http::HttpRequest&) {
            http::HttpResponse response{200, asset.contentType, std::string(asset.bytes), {}};
            addSecurityHeaders(response);
            return response;
        });
    }
    // The sound is computed once, here, and the handler keeps the finished bytes for later
    // requests.
    server.handle("GET", "/new-order.wav", [sound = newOrderSound()](const http::HttpRequest&) {
        http::HttpResponse response{200, "audio/wav", sound, {}};
        addSecurityHeaders(response);
        return response;
    });
    // This handler and the ones below capture this, so the BoardSite must outlive the server's use
    // of them.
    server.handle("POST", "/api/login", [this](const http::HttpRequest& request) { return login(request); });
    server.handle("POST", "/api/logout",
                  [this](const http::HttpRequest& request) { return logout(request); });
    server.handle("GET", "/api/orders", [this](const http::HttpRequest& request) { return orders(request); });
    server.handle("POST", "/api/answer",
                  [this](const http::HttpRequest& request) { return answer(request); });
}

http::HttpResponse BoardSite::login(const http::HttpRequest& request)
{
    const std::optional<Json> body = jsonBody(request);
    if (!body)
        return refusal(400, "Send the password as JSON");
    // Asked before the password is checked, so during the wait no key derivation is run and even
    // the right password is refused.
    if (!m_sessions.loginAllowed())
        return refusal(429, "Too many wrong passwords: wait half a minute");
    if (!passwordMatches(textMember(*body, "password"), m_passwordHash)) {
        m_sessions.loginFailed();
        return refusal(401, "Wrong password");
    }
    m_sessions.loginSucceeded();
    const BoardSessions::Session& session = m_sessions.open();
    // The CSRF token goes in the body, where the page's script can read it; the session token goes
    // only into the HttpOnly cookie below.
    http::HttpResponse response = json(200, {{"ok", true}, {"csrf", session.csrf}, {"shop", m_shopName}});
    response.headers.emplace_back("Set-Cookie", BoardSessions::cookieFor(session));
    return response;
}

// Returns the session when both the cookie and the CSRF header fit. Otherwise it returns null and
// fills `refused`, which the caller must send: 401 without a live session, 403 when the token
// differs.
const BoardSessions::Session* BoardSite::actionSession(const http::HttpRequest& request,
                                                       http::HttpResponse& refused)
{
    const BoardSessions::Session* session = m_sessions.find(request.header("Cookie"));
    if (!session) {
        refused = refusal(401, "Log in first");
        return nullptr;
    }
    if (!sameSecret(request.header("X-Board-CSRF"), session->csrf)) {
        refused = refusal(403, "This request did not come from the board's page");
        return nullptr;
    }
    return session;
}

http::HttpResponse BoardSite::logout(const http::HttpRequest& request)
{
    http::HttpResponse refused;
    if (!actionSession(request, refused))
        return refused;
    m_sessions.close(request.header("Cookie"));
    http::HttpResponse response = json(200, {{"ok", true}});
    // Closing the session ends it on the server; this header makes the browser drop its cookie
    // too.
    response.headers.emplace_back("Set-Cookie", BoardSessions::expiredCookie());
    return response;
}

http::HttpResponse BoardSite::orders(const http::HttpRequest& request)
{
    // Reading changes no order, so the cookie is enough here and no CSRF header is asked for.
    const BoardSessions::Session* session = m_sessions.find(request.header("Cookie"));
    if (!session)
        return refusal(401, "Log in first");
    m_orders.refresh();
    Json state = m_orders.state();
    // Sent with each successful poll, so a reloaded page that still has its cookie gets its token
    // back without a new login.
    state["csrf"] = session->csrf;
    state["shop"] = m_shopName;
    return json(200, state);
}

http::HttpResponse BoardSite::answer(const http::HttpRequest& request)
{
    http::HttpResponse refused;
    if (!actionSession(request, refused))
        return refused;
    // The body is parsed after the session check, so a caller who is not logged in gets 401
    // whatever was sent.
    const std::optional<Json> body = jsonBody(request);
    if (!body)
        return refusal(400, "Send the answer as JSON");
    // Absent members arrive as empty texts; judging them, and choosing the status, is left to
    // BoardOrders.
    const BoardOrders::Outcome outcome =
        m_orders.answer(textMember(*body, "id"), textMember(*body, "decision"), textMember(*body, "period"));
    return json(outcome.status, outcome.body);
}

} // namespace velmora::shop
