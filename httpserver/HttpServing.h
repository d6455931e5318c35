// SPDX-License-Identifier: MIT
#pragma once

#include "httpserver/ApiAnswer.h"
#include "httpserver/HttpServer.h"
#include "httpserver/ListenAddress.h"

#include <nlohmann/json.hpp>

#include <functional>
#include <iosfwd>
#include <string>
#include <string_view>

namespace velmora::http {

/// A JSON answer: the status and the compact JSON body.
HttpResponse jsonResponse(int status, const nlohmann::ordered_json& body);

/// The JSON body of a refused request: {"code": status, "error": message}. The "code" member lets a
/// client that reads only the body still tell a refusal from a success.
nlohmann::ordered_json errorBody(int status, const std::string& message);

/// The parts of a request that our operations read.
struct RequestView {
    std::string_view authorization;
    std::string_view contentType;
    std::string_view body;
    std::string_view peer; ///< the client's address
};

using Operation = std::function<ApiAnswer(const RequestView&)>;

/// Serves an operation at POST path, answering its JSON; other methods on the path get 405.
void postOperation(HttpServer& server, const std::string& path, Operation operation);

/// Listens, prints "listening on http://HOST:PORT" on out (with the port the system chose when port 0
/// was asked for) and serves until SIGINT or SIGTERM. Returns an exit code.
int serveUntilSignal(HttpServer& server, const ListenAddress& address, std::ostream& out, std::ostream& err);

} // namespace velmora::http
