// SPDX-License-Identifier: MIT
#pragma once

#include "httpserver/HttpLimits.h"
#include "httpserver/HttpRequest.h"
#include "httpserver/ListenAddress.h"

#include <functional>
#include <iosfwd>
#include <map>
#include <memory>
#include <string>

namespace velmora::http {

/// The HTTP server of our tools: one thread runs an event loop over non-blocking sockets, so a client
/// costs its buffered bytes and never a worker. A slow or idle client only waits for its own
/// deadline (HttpLimits), and requests are handled in turn as they become whole; handlers are short
/// (a database look-up, a line appended to a file), so none waits long behind another.
///
/// Routes are exact paths; a known path asked with another method gets 405 with Allow, an unknown one
/// 404. Refusals of the HTTP layer itself, and a 500 for a handler that throws, get the JSON body
/// errorBody() makes. One log line per request: method, path, status; never a body or a header.
class HttpServer {
public:
    using Handler = std::function<HttpResponse(const HttpRequest&)>;

    HttpServer(const HttpLimits& limits, std::ostream& log);
    ~HttpServer();
    HttpServer(const HttpServer&) = delete;
    HttpServer& operator=(const HttpServer&) = delete;

    void handle(const std::string& method, const std::string& path, Handler handler);

    /// Binds and listens; the port (the one the system chose when 0 was asked), or 0 on failure.
    int listen(const ListenAddress& address);
    /// Serves until stop(); false when the loop could not run.
    bool run();
    /// Ends run() soon after; safe from any thread.
    void stop();

    const HttpLimits& limits() const { return m_limits; }

private:
    class Loop;

    HttpResponse dispatch(const HttpRequest& request);

    HttpLimits m_limits;
    std::ostream& m_log;
    std::map<std::string, std::map<std::string, Handler>> m_routes;
    std::unique_ptr<Loop> m_loop;
};

} // namespace velmora::http
