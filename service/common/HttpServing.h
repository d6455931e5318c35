// SPDX-License-Identifier: MIT
#pragma once

#include "service/common/ApiAnswer.h"
#include "service/common/ListenAddress.h"

#include <nlohmann/json.hpp>

#include <cstddef>
#include <functional>
#include <iosfwd>
#include <string>
#include <string_view>

namespace httplib {
class Server;
struct Response;
} // namespace httplib

namespace velmora::service {

/// Sets a JSON answer: the status and the compact JSON body.
void answerJson(httplib::Response& response, int status, const nlohmann::ordered_json& body);

/// The JSON body of a refused request: {"code": status, "error": message}. The "code" member lets a
/// client that reads only the body still tell a refusal from a success.
nlohmann::ordered_json errorBody(int status, const std::string& message);

/// The parts of a request that our operations read.
struct RequestView {
    std::string_view authorization;
    std::string_view contentType;
    std::string_view body;
};

using Operation = std::function<ApiAnswer(const RequestView&)>;

/// Serves an operation at POST path, answering its JSON; other methods on the path get 405.
void postOperation(httplib::Server& server, const std::string& path, Operation operation);

/// What every server of ours does the same way: a body size limit, JSON answers for the refusals the
/// HTTP layer makes itself (unknown path, oversized body), a 500 JSON answer instead of a crash when a
/// handler throws, and one log line per request on the error stream (method, path, status; never a body).
void configureServer(httplib::Server& server, std::size_t maxBodyBytes, std::ostream& log);

/// Binds the server, prints "listening on http://HOST:PORT" on out (with the port the system chose
/// when port 0 was asked for) and serves until SIGINT or SIGTERM. Returns an exit code.
int serveUntilSignal(httplib::Server& server, const ListenAddress& address, std::ostream& out,
                     std::ostream& err);

} // namespace velmora::service
