// SPDX-License-Identifier: MIT
#pragma once

#include "httpserver/HttpLimits.h"
#include "httpserver/HttpRequest.h"

#include <cstddef>
#include <string>
#include <string_view>

namespace velmora::http {

/// The outcome of reading the start of a connection's buffer as one request.
struct HttpParse {
    enum class State {
        Incomplete, ///< the request is not all there yet; read more and parse again
        Complete,   ///< `request` holds it, and it took the first `consumed` bytes
        Refused,    ///< the bytes are not a request we take: answer `status` and close
    };
    State state = State::Incomplete;
    HttpRequest request;
    std::size_t consumed = 0;
    int status = 0;
    std::string reason;
    /// The head is complete and valid and the client waits for "100 Continue" before its body.
    bool expectsContinue = false;
};

/// Parses one HTTP/1.0 or 1.1 request from the start of `buffer`, within the limits. Pure: the caller
/// keeps the bytes and parses again when more arrive, so a request split anywhere reads the same as
/// one that came whole, and a pipelined one is read after `consumed` bytes are dropped.
///
/// Refused: a malformed request line or header, an HTTP/1.1 request without Host or any request with
/// two (400), a request line over the limit (414), a head over its size or header count limit (431),
/// a body over the limit (413), a transfer coding (501), a version other than 1.0 or 1.1 (505). Bytes
/// beyond the limits are never waited for.
HttpParse parseHttpRequest(std::string_view buffer, const HttpLimits& limits);

} // namespace velmora::http
