// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace velmora::http {

/// One HTTP/1.x request as a client sent it, the body read whole.
struct HttpRequest {
    std::string method;
    /// The request target as sent ("/VerifyKeyCode?x=1") and its path alone ("/VerifyKeyCode").
    std::string target;
    std::string path;
    /// 0 for HTTP/1.0, 1 for HTTP/1.1.
    int minorVersion = 1;
    std::vector<std::pair<std::string, std::string>> headers;
    std::string body;
    /// The client's numeric address ("127.0.0.1", "::1"), set by the server.
    std::string peer;
    /// Whether the client keeps the connection open for another request.
    bool keepAlive = true;

    /// The value of the first header of that name, whatever its case; empty when there is none.
    std::string_view header(std::string_view name) const;
};

/// What a handler answers.
struct HttpResponse {
    int status = 200;
    std::string contentType;
    std::string body;
    std::vector<std::pair<std::string, std::string>> headers;
};

/// The bytes of a response, head and body in one buffer so that they leave in one write.
std::string serializeResponse(const HttpResponse& response, bool keepAlive);

/// The standard reason phrase of a status ("Not Found"), or "Unknown".
const char* reasonPhrase(int status);

} // namespace velmora::http
