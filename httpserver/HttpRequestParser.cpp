// SPDX-License-Identifier: MIT
#include "httpserver/HttpRequestParser.h"

#include "httpserver/FormData.h"

#include <algorithm>
#include <charconv>
#include <optional>

namespace velmora::http {

namespace {

bool isTokenChar(char c)
{
    if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'))
        return true;
    return std::string_view("!#$%&'*+-.^_`|~").find(c) != std::string_view::npos;
}

bool isToken(std::string_view text)
{
    return !text.empty() && std::all_of(text.begin(), text.end(), isTokenChar);
}

// Field values may hold any visible byte, spaces and tabs, and bytes of other encodings; never
// controls, which could end the line for a peer that reads it differently.
bool isFieldValue(std::string_view text)
{
    return std::none_of(text.begin(), text.end(), [](char c) {
        const auto byte = static_cast<unsigned char>(c);
        return (byte < 0x20 && c != '\t') || byte == 0x7f;
    });
}

bool isTarget(std::string_view text)
{
    return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) {
        const auto byte = static_cast<unsigned char>(c);
        return byte > 0x20 && byte != 0x7f;
    });
}

bool equalsIgnoringCase(std::string_view a, std::string_view b)
{
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               const auto lower = [](char c) {
                   return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
               };
               return lower(x) == lower(y);
           });
}

// Whether a comma-separated header value lists this token ("keep-alive, Upgrade").
bool listsToken(std::string_view value, std::string_view token)
{
    while (!value.empty()) {
        const std::size_t comma = value.find(',');
        if (equalsIgnoringCase(trimmedSpaces(value.substr(0, comma)), token))
            return true;
        if (comma == std::string_view::npos)
            break;
        value.remove_prefix(comma + 1);
    }
    return false;
}

HttpParse refused(int status, std::string reason)
{
    HttpParse parse;
    parse.state = HttpParse::State::Refused;
    parse.status = status;
    parse.reason = std::move(reason);
    return parse;
}

// The next line of the head without its line end (CRLF, or a bare LF as lenient readers take it);
// nothing when the line is not complete yet.
std::optional<std::string_view> nextLine(std::string_view buffer, std::size_t& offset)
{
    const std::size_t end = buffer.find('\n', offset);
    if (end == std::string_view::npos)
        return std::nullopt;
    std::string_view line = buffer.substr(offset, end - offset);
    if (!line.empty() && line.back() == '\r')
        line.remove_suffix(1);
    offset = end + 1;
    return line;
}

std::optional<HttpParse> readRequestLine(std::string_view line, HttpRequest& request)
{
    const std::size_t firstSpace = line.find(' ');
    const std::size_t lastSpace = line.rfind(' ');
    if (firstSpace == std::string_view::npos || firstSpace == lastSpace)
        return refused(400, "malformed request line");
    const std::string_view method = line.substr(0, firstSpace);
    const std::string_view target = line.substr(firstSpace + 1, lastSpace - firstSpace - 1);
    const std::string_view version = line.substr(lastSpace + 1);
    if (!isToken(method) || !isTarget(target))
        return refused(400, "malformed request line");
    if (version.size() != 8 || version.substr(0, 5) != "HTTP/")
        return refused(400, "malformed request line");
    if (version == "HTTP/1.1")
        request.minorVersion = 1;
    else if (version == "HTTP/1.0")
        request.minorVersion = 0;
    else
        return refused(505, "only HTTP/1.0 and HTTP/1.1 are served");
    request.method = method;
    request.target = target;
    request.path = target.substr(0, target.find('?'));
    return std::nullopt;
}

} // namespace

std::string_view HttpRequest::header(std::string_view name) const
{
    for (const auto& [key, value] : headers) {
        if (equalsIgnoringCase(key, name))
            return value;
    }
    return {};
}

HttpParse parseHttpRequest(std::string_view buffer, const HttpLimits& limits)
{
    std::size_t offset = 0;
    // Empty lines before a request are allowed, and count against the head's size like any other.
    while (offset < buffer.size() && (buffer[offset] == '\r' || buffer[offset] == '\n')) {
        if (offset >= limits.maxHeaderBytes)
            return refused(431, "request header fields too large");
        ++offset;
    }

    HttpParse parse;
    HttpRequest& request = parse.request;
    const std::size_t headStart = offset;
    const std::optional<std::string_view> requestLine = nextLine(buffer, offset);
    if (!requestLine) {
        if (buffer.size() - headStart > limits.maxRequestLineBytes)
            return refused(414, "request line too long");
        return parse;
    }
    if (requestLine->size() > limits.maxRequestLineBytes)
        return refused(414, "request line too long");
    if (auto failure = readRequestLine(*requestLine, request))
        return std::move(*failure);

    std::optional<std::size_t> contentLength;
    int hosts = 0;
    bool headEnded = false;
    while (!headEnded) {
        const std::optional<std::string_view> line = nextLine(buffer, offset);
        if (offset - headStart > limits.maxHeaderBytes ||
            (!line && buffer.size() - headStart > limits.maxHeaderBytes))
            return refused(431, "request header fields too large");
        if (!line)
            return parse;
        if (line->empty()) {
            headEnded = true;
            break;
        }
        if (request.headers.size() >= limits.maxHeaderCount)
            return refused(431, "too many header fields");
        // A line folded onto the previous one is obsolete and read differently by different peers.
        if (line->front() == ' ' || line->front() == '\t')
            return refused(400, "folded header line");
        const std::size_t colon = line->find(':');
        if (colon == std::string_view::npos || !isToken(line->substr(0, colon)))
            return refused(400, "malformed header line");
        const std::string_view name = line->substr(0, colon);
        const std::string_view value = trimmedSpaces(line->substr(colon + 1));
        if (!isFieldValue(value))
            return refused(400, "malformed header line");
        if (equalsIgnoringCase(name, "Host"))
            ++hosts;
        if (equalsIgnoringCase(name, "Transfer-Encoding"))
            return refused(501, "transfer codings are not supported; send a Content-Length");
        if (equalsIgnoringCase(name, "Content-Length")) {
            std::size_t length = 0;
            const auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), length);
            if (value.empty() || end != value.data() + value.size())
                return refused(400, "malformed Content-Length");
            if (ec == std::errc::result_out_of_range)
                return refused(413, "request body too large");
            // Two different lengths would let two readers of the stream cut it differently.
            if (contentLength && *contentLength != length)
                return refused(400, "conflicting Content-Length");
            contentLength = length;
        }
        request.headers.emplace_back(name, value);
    }

    // HTTP/1.1 makes Host mandatory and allows it once (RFC 9112, 3.2): a request without it, or with
    // two that may disagree, is one that proxies and this server could each take for another site.
    // HTTP/1.0 clients may leave it out.
    if ((request.minorVersion == 1 && hosts == 0) || hosts > 1)
        return refused(400, hosts == 0 ? "no Host header" : "more than one Host header");

    const std::size_t bodyLength = contentLength.value_or(0);
    if (bodyLength > limits.maxBodyBytes)
        return refused(413, "request body too large");

    const std::string_view connection = request.header("Connection");
    request.keepAlive =
        request.minorVersion == 1 ? !listsToken(connection, "close") : listsToken(connection, "keep-alive");
    if (buffer.size() - offset < bodyLength) {
        parse.expectsContinue =
            request.minorVersion == 1 && listsToken(request.header("Expect"), "100-continue");
        return parse;
    }
    request.body = buffer.substr(offset, bodyLength);
    parse.consumed = offset + bodyLength;
    parse.state = HttpParse::State::Complete;
    return parse;
}

} // namespace velmora::http
