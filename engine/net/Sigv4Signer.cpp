// SPDX-License-Identifier: MIT
#include "engine/net/Sigv4Signer.h"

#include "engine/net/HeaderText.h"
#include "engine/net/S3Addressing.h"

#include <QByteArray>
#include <QCryptographicHash>
#include <QMessageAuthenticationCode>

#include <algorithm>
#include <map>

namespace velmora::engine {

namespace {

// Signs a request in layers: canonicalRequest() lays out the signed parts, stringToSign() hashes
// that text and adds the time and scope, and signature() computes the HMAC that authorization()
// puts into the header value. The time is taken from the request's x-amz-date header at each
// stage, so the scope and the signing key agree on the day. Header lines and the signed names both
// come from canonicalHeaders(), which keeps the two lists in step.
QByteArray bytesOf(std::string_view text)
{
    return QByteArray(text.data(), static_cast<qsizetype>(text.size()));
}

// Takes the key first, the reverse of Qt's order, and returns raw bytes so that a result can serve
// as the next key.
QByteArray hmac(const QByteArray& key, std::string_view text)
{
    return QMessageAuthenticationCode::hash(bytesOf(text), key, QCryptographicHash::Sha256);
}

std::string decoded(std::string_view encoded)
{
    return QByteArray::fromPercentEncoding(bytesOf(encoded)).toStdString();
}

// The first header of that name wins. A missing one gives empty text, not an error, so x-amz-date
// must be among the headers before signing.
std::string headerValue(const Sigv4Request& request, std::string_view name)
{
    for (const auto& [n, v] : request.headers)
        if (sameHeaderName(n, name))
            return unfoldedHeaderValue(v);
    return {};
}

} // namespace

Sigv4Signer::Sigv4Signer(std::string accessKeyId, std::string secretAccessKey, std::string region,
                         std::string service)
    : m_accessKeyId(std::move(accessKeyId))
    , m_secret(std::move(secretAccessKey))
    , m_region(std::move(region))
    , m_service(std::move(service))
{
}

// For example, "b=2&a&b=1" becomes "a=&b=1&b=2".
std::string Sigv4Signer::canonicalQuery(std::string_view query)
{
    std::vector<std::pair<std::string, std::string>> params;
    while (!query.empty()) {
        const std::size_t amp = query.find('&');
        const std::string_view piece = query.substr(0, amp);
        query = amp == std::string_view::npos ? std::string_view() : query.substr(amp + 1);
        if (piece.empty())
            continue;
        const std::size_t eq = piece.find('=');
        const std::string_view name = piece.substr(0, eq);
        const std::string_view value =
            eq == std::string_view::npos ? std::string_view() : piece.substr(eq + 1);
        // Decoding first keeps escapes from being encoded twice: "%2F" stays "%2F" instead of
        // becoming "%252F". A "+" is not read as a space; it comes out as "%2B".
        params.emplace_back(uriEncode(decoded(name)), uriEncode(decoded(value)));
    }
    // Sorted after encoding, since the order must be that of the encoded text.
    std::sort(params.begin(), params.end());
    std::string out;
    for (const auto& [name, value] : params)
        out += (out.empty() ? "" : "&") + name + "=" + value;
    return out;
}

std::string Sigv4Signer::signedHeaders(const Sigv4Request& request)
{
    std::string out;
    for (const auto& [name, value] : canonicalHeaders(request.headers))
        out += (out.empty() ? "" : ";") + name;
    return out;
}

std::string Sigv4Signer::canonicalRequest(const Sigv4Request& request)
{
    std::string headers;
    for (const auto& [name, value] : canonicalHeaders(request.headers))
        headers += name + ":" + value + "\n";
    // Each header line already ends in a line break, so the one added after them makes the blank
    // line that the format puts before the signed names.
    return request.method + "\n" + (request.path.empty() ? "/" : request.path) + "\n" +
           canonicalQuery(request.query) + "\n" + headers + "\n" + signedHeaders(request) + "\n" +
           request.payloadHash;
}

std::string Sigv4Signer::sha256Hex(std::string_view bytes)
{
    return QCryptographicHash::hash(bytesOf(bytes), QCryptographicHash::Sha256).toHex().toStdString();
}

std::string Sigv4Signer::scope(std::string_view amzDate) const
{
    return std::string(amzDate.substr(0, 8)) + "/" + m_region + "/" + m_service + "/aws4_request";
}

std::string Sigv4Signer::stringToSign(const Sigv4Request& request) const
{
    const std::string amzDate = headerValue(request, "x-amz-date");
    return std::string(Algorithm) + "\n" + amzDate + "\n" + scope(amzDate) + "\n" +
           sha256Hex(canonicalRequest(request));
}

std::string Sigv4Signer::signature(const Sigv4Request& request) const
{
    const std::string amzDate = headerValue(request, "x-amz-date");
    // Each HMAC's raw result keys the next: day, region, service, then the fixed ending. These
    // must match the parts of scope() in value and order, or the storage derives another key. Only
    // the last result is written as hex.
    QByteArray key = hmac(bytesOf("AWS4" + m_secret), amzDate.substr(0, 8));
    key = hmac(key, m_region);
    key = hmac(key, m_service);
    key = hmac(key, "aws4_request");
    return hmac(key, stringToSign(request)).toHex().toStdString();
}

std::string Sigv4Signer::authorization(const Sigv4Request& request) const
{
    const std::string amzDate = headerValue(request, "x-amz-date");
    return std::string(Algorithm) + " Credential=" + m_accessKeyId + "/" + scope(amzDate) +
           ", SignedHeaders=" + signedHeaders(request) + ", Signature=" + signature(request);
}

} // namespace velmora::engine
