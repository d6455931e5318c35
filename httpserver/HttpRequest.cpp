// SPDX-License-Identifier: MIT
#include "httpserver/HttpRequest.h"

namespace velmora::http {

// Builds the bytes of an HTTP/1.1 response from a status, headers and body, looking the reason
// phrase up in a fixed table. The phrases are string literals, so callers never free them, and an
// unlisted status still yields a well-formed status line.
const char* reasonPhrase(int status)
{
    switch (status) {
    case 100:
        return "Continue";
    case 200:
        return "OK";
    case 201:
        return "Created";
    case 204:
        return "No Content";
    case 400:
        return "Bad Request";
    case 401:
        return "Unauthorized";
    case 402:
        return "Payment Required";
    case 403:
        return "Forbidden";
    case 404:
        return "Not Found";
    case 405:
        return "Method Not Allowed";
    case 408:
        return "Request Timeout";
    case 409:
        return "Conflict";
    case 413:
        return "Payload Too Large";
    case 414:
        return "URI Too Long";
    case 415:
        return "Unsupported Media Type";
    case 422:
        return "Unprocessable Entity";
    case 429:
        return "Too Many Requests";
    case 431:
        return "Request Header Fields Too Large";
    case 500:
        return "Internal Server Error";
    case 501:
        return "Not Implemented";
    case 503:
        return "Service Unavailable";
    case 505:
        return "HTTP Version Not Supported";
    default:
        return "Unknown";
    }
}

std::string serializeResponse(const HttpResponse& response, bool keepAlive)
{
    std::string bytes =
        "HTTP/1.1 " + std::to_string(response.status) + " " + reasonPhrase(response.status) + "\r\n";
    if (!response.contentType.empty())
        bytes += "Content-Type: " + response.contentType + "\r\n";
    // Written for an empty body too, as 0, because on a kept-alive connection this length is how
    // the client knows where the answer ends.
    bytes += "Content-Length: " + std::to_string(response.body.size()) + "\r\n";
    // The header must agree with what the connection then does, so the server passes the same flag
    // here that decides whether it closes after writing.
    bytes += keepAlive ? "Connection: keep-alive\r\n" : "Connection: close\r\n";
    for (const auto& [name, value] : response.headers)
        bytes += name + ": " + value + "\r\n";
    bytes += "\r\n";
    bytes += response.body;
    return bytes;
}

} // namespace velmora::http
