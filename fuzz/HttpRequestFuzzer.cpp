// SPDX-License-Identifier: MIT
// The service's and the sandboxes' request parsing, under the default limits and under small ones,
// and fed in two pieces as a socket may deliver it.
#include "httpserver/HttpRequestParser.h"

#include <cstdlib>

using velmora::http::HttpLimits;
using velmora::http::HttpParse;
using velmora::http::parseHttpRequest;

namespace {

void check(std::string_view bytes, const HttpLimits& limits)
{
    const HttpParse parse = parseHttpRequest(bytes, limits);
    if (parse.state == HttpParse::State::Complete &&
        (parse.consumed > bytes.size() || parse.request.body.size() > limits.maxBodyBytes ||
         parse.request.headers.size() > limits.maxHeaderCount))
        std::abort();
    if (parse.state == HttpParse::State::Refused && (parse.status < 400 || parse.status > 599))
        std::abort();
    // A head over its bound is never waited for.
    if (parse.state == HttpParse::State::Incomplete && !parse.expectsContinue &&
        bytes.size() > limits.maxHeaderBytes + limits.maxBodyBytes + 2 * limits.maxHeaderBytes)
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    check(bytes, HttpLimits{});
    HttpLimits small;
    small.maxRequestLineBytes = 40;
    small.maxHeaderBytes = 128;
    small.maxHeaderCount = 3;
    small.maxBodyBytes = 32;
    check(bytes, small);
    // What came whole must read the same when only its first half has arrived.
    const HttpParse whole = parseHttpRequest(bytes, small);
    const HttpParse half = parseHttpRequest(bytes.substr(0, size / 2), small);
    if (half.state == HttpParse::State::Complete &&
        (whole.state != HttpParse::State::Complete || whole.consumed != half.consumed))
        std::abort();
    return 0;
}
