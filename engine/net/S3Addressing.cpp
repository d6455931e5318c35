// SPDX-License-Identifier: MIT
#include "engine/net/S3Addressing.h"

#include <QString>
#include <QUrl>

namespace velmora::engine {

namespace {

// Plain ranges keep the test independent of the locale. Bytes of 0x80 and above match none of
// them, so each byte of a multi-byte UTF-8 character is escaped.
bool isUnreserved(unsigned char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
           c == '.' || c == '_' || c == '~';
}

// scheme://host[:port] of the endpoint, and the host part alone; a bare host name means HTTPS.
struct Origin {
    std::string scheme;
    std::string hostPort;
};

Origin originOf(const std::string& endpoint)
{
    QUrl url(
        QString::fromStdString(endpoint.find("://") == std::string::npos ? "https://" + endpoint : endpoint));
    Origin origin{url.scheme().toStdString(), url.host(QUrl::FullyEncoded).toStdString()};
    // QUrl reports -1 when the endpoint names no port, and then none is added.
    if (url.port() != -1)
        origin.hostPort += ":" + std::to_string(url.port());
    return origin;
}

S3Target target(const S3Endpoint& endpoint, const std::string& encodedPath)
{
    const Origin origin = originOf(endpoint.endpoint);
    if (endpoint.pathStyle) {
        const std::string path = "/" + endpoint.bucket + encodedPath;
        return {origin.scheme + "://" + origin.hostPort + path, path, origin.hostPort, path};
    }
    // An empty path still needs "/" in a URL. Bucket "b" on host "h" gives host "b.h" and path
    // "/", while the resource "/b/" names the bucket.
    const std::string path = encodedPath.empty() ? "/" : encodedPath;
    const std::string host = endpoint.bucket + "." + origin.hostPort;
    return {origin.scheme + "://" + host + path, "/" + endpoint.bucket + path, host, path};
}

} // namespace

std::string uriEncode(std::string_view text, bool keepSlash)
{
    static constexpr char hex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size());
    for (char ch : text) {
        // Plain char may be signed, and a negative value would index outside hex. Byte 0xC3
        // becomes "%C3".
        const auto c = static_cast<unsigned char>(ch);
        if (isUnreserved(c) || (keepSlash && c == '/')) {
            out += ch;
        } else {
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 0xF];
        }
    }
    return out;
}

S3Target objectTarget(const S3Endpoint& endpoint, std::string_view key)
{
    return target(endpoint, "/" + uriEncode(key, true));
}

S3Target bucketTarget(const S3Endpoint& endpoint)
{
    return target(endpoint, "");
}

} // namespace velmora::engine
