// SPDX-License-Identifier: MIT
#include "service/storage/StorageSigner.h"

#include <openssl/evp.h>
#include <openssl/hmac.h>
#include <openssl/sha.h>

#include <algorithm>
#include <array>
#include <ctime>

namespace velmora::service {

namespace {

// Builds presigned storage addresses from the bucket access and the request to be allowed. presign
// works out the encoded path, then either signs in the version 2 form itself or hands over to
// presignV4, which hashes a canonical request and signs it with a derived key. Both take the host
// from origin() and write parameters through encodedQuery. The signer changes its access only in
// the constructor, and the time comes from the caller, so equal arguments give equal addresses.
std::string base64(const unsigned char* bytes, std::size_t size)
{
    // A 20-byte SHA-1 digest needs 4 * ((20 + 2) / 3) = 28 characters. EVP_EncodeBlock also writes
    // a closing zero, which lands on the string's own terminator.
    std::string text(4 * ((size + 2) / 3), '\0');
    const int written =
        EVP_EncodeBlock(reinterpret_cast<unsigned char*>(text.data()), bytes, static_cast<int>(size));
    text.resize(static_cast<std::size_t>(written));
    return text;
}

std::string hmacSha256(std::string_view key, std::string_view text)
{
    std::array<unsigned char, EVP_MAX_MD_SIZE> digest{};
    unsigned int length = 0;
    HMAC(EVP_sha256(), key.data(), static_cast<int>(key.size()),
         reinterpret_cast<const unsigned char*>(text.data()), text.size(), digest.data(), &length);
    // The raw digest may contain zero bytes, so its length is passed explicitly. presignV4 feeds
    // it back in as the next key.
    return std::string(reinterpret_cast<const char*>(digest.data()), length);
}

std::string hex(std::string_view bytes)
{
    // Version 4 wants lower-case hex for hashes and signatures, but upper case in
    // percent-encoding, hence the separate table in uriEncode.
    static constexpr char Digits[] = "0123456789abcdef";
    std::string text;
    for (const char c : bytes) {
        const auto byte = static_cast<unsigned char>(c);
        text += Digits[byte >> 4];
        text += Digits[byte & 0x0f];
    }
    return text;
}

std::string sha256Hex(std::string_view text)
{
    std::array<unsigned char, SHA256_DIGEST_LENGTH> digest{};
    SHA256(reinterpret_cast<const unsigned char*>(text.data()), text.size(), digest.data());
    return hex(std::string_view(reinterpret_cast<const char*>(digest.data()), digest.size()));
}

// "20130524T000000Z" and "20130524".
std::pair<std::string, std::string> amzTimes(std::int64_t now)
{
    const std::time_t t = static_cast<std::time_t>(now);
    std::tm utc{};
    // The stamp must be UTC, as its "Z" says; local time would shift the signed period.
    gmtime_r(&t, &utc);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%dT%H%M%SZ", &utc);
    return {stamp, std::string(stamp, 8)};
}

std::string encodedQuery(StorageSigner::Query query)
{
    // Encoding comes before sorting because version 4 orders parameters by their encoded form.
    for (auto& [name, value] : query) {
        name = StorageSigner::uriEncode(name, false);
        value = StorageSigner::uriEncode(value, false);
    }
    std::sort(query.begin(), query.end());
    std::string text;
    for (const auto& [name, value] : query)
        text += (text.empty() ? "" : "&") + name + "=" + value;
    return text;
}

} // namespace

StorageSigner::StorageSigner(StorageAccess access)
    : m_access(std::move(access))
{
    // The paths added later start with "/", so a slash left here would be doubled.
    while (!m_access.endpoint.empty() && m_access.endpoint.back() == '/')
        m_access.endpoint.pop_back();
}

std::string StorageSigner::uriEncode(std::string_view text, bool keepSlash)
{
    static constexpr char Digits[] = "0123456789ABCDEF";
    std::string encoded;
    encoded.reserve(text.size());
    for (const char c : text) {
        // Encoding works byte by byte: a space becomes "%20", and the two UTF-8 bytes of "é"
        // become "%C3%A9".
        const auto byte = static_cast<unsigned char>(c);
        const bool unreserved = (byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z') ||
                                (byte >= '0' && byte <= '9') || c == '-' || c == '.' || c == '_' || c == '~';
        if (unreserved || (keepSlash && c == '/')) {
            encoded += c;
        } else {
            encoded += '%';
            encoded += Digits[byte >> 4];
            encoded += Digits[byte & 0x0f];
        }
    }
    return encoded;
}

std::string StorageSigner::origin() const
{
    if (m_access.pathStyle)
        return m_access.endpoint;
    const auto schemeEnd = m_access.endpoint.find("://");
    const std::size_t hostStart = schemeEnd == std::string::npos ? 0 : schemeEnd + 3;
    return m_access.endpoint.substr(0, hostStart) + m_access.bucket + "." +
           m_access.endpoint.substr(hostStart);
}

std::string StorageSigner::presign(std::string_view method, std::string_view key, std::string_view contentMd5,
                                   std::string_view contentType, std::int64_t now, const Query& query) const
{
    const std::string encodedKey = key.empty() ? std::string() : "/" + uriEncode(key, true);
    // For a listing the key is empty, which leaves "/velmora" in path style and "/" otherwise,
    // since a request path cannot be empty.
    const std::string path = m_access.pathStyle ? "/" + m_access.bucket + encodedKey
                                                : (encodedKey.empty() ? std::string("/") : encodedKey);
    if (m_access.v4)
        return presignV4(method, path, contentMd5, contentType, now, query);

    // Version 2 signs the bucket and the key whatever the addressing.
    const std::string resource = "/" + m_access.bucket + encodedKey;
    // Version 2 takes an absolute end time: 1700000000 with 300 seconds gives 1700000300. Version
    // 4 sends the start and the duration instead.
    const std::string expiresText = std::to_string(now + m_access.validSeconds);
    std::string toSign;
    toSign.append(method).append("\n");
    // An empty MD5 or type still keeps its line break, because the storage rebuilds the same fixed
    // lines from the headers it receives.
    toSign.append(contentMd5).append("\n");
    toSign.append(contentType).append("\n");
    toSign.append(expiresText).append("\n");
    toSign.append(resource);

    std::array<unsigned char, EVP_MAX_MD_SIZE> digest{};
    unsigned int length = 0;
    HMAC(EVP_sha1(), m_access.secretAccessKey.data(), static_cast<int>(m_access.secretAccessKey.size()),
         reinterpret_cast<const unsigned char*>(toSign.data()), toSign.size(), digest.data(), &length);
    const std::string unsignedQuery = encodedQuery(query);
    // Base64 may contain "+", "/" and "=", which have a meaning of their own in a query, so the
    // signature is percent-encoded.
    return origin() + path + "?AWSAccessKeyId=" + uriEncode(m_access.accessKeyId, false) +
           "&Expires=" + expiresText + "&Signature=" + uriEncode(base64(digest.data(), length), false) +
           (unsignedQuery.empty() ? "" : "&" + unsignedQuery);
}

std::string StorageSigner::presignV4(std::string_view method, const std::string& path,
                                     std::string_view contentMd5, std::string_view contentType,
                                     std::int64_t now, const Query& query) const
{
    // Stamp and day come from one reading of `now`, so the date in the scope cannot differ from
    // X-Amz-Date.
    const auto [stamp, day] = amzTimes(now);
    const std::string scope = day + "/" + m_access.region + "/s3/aws4_request";
    const std::string origin = this->origin();
    const auto hostStart = origin.find("://");
    // The signed host must equal the Host header the client sends, so the scheme is dropped and a
    // port is kept.
    const std::string host = origin.substr(hostStart == std::string::npos ? 0 : hostStart + 3);

    // The headers a body carries are signed with the host, so that neither can be changed.
    std::string canonicalHeaders;
    // Both lists must name the same headers in alphabetical order: content-md5, content-type,
    // host. A header added here has to go in its sorted place in both.
    std::string signedHeaders;
    if (!contentMd5.empty()) {
        canonicalHeaders += "content-md5:" + std::string(contentMd5) + "\n";
        signedHeaders += "content-md5;";
    }
    if (!contentType.empty()) {
        canonicalHeaders += "content-type:" + std::string(contentType) + "\n";
        signedHeaders += "content-type;";
    }
    canonicalHeaders += "host:" + host + "\n";
    signedHeaders += "host";

    Query all = query;
    all.emplace_back("X-Amz-Algorithm", "AWS4-HMAC-SHA256");
    all.emplace_back("X-Amz-Credential", m_access.accessKeyId + "/" + scope);
    all.emplace_back("X-Amz-Date", stamp);
    all.emplace_back("X-Amz-Expires", std::to_string(m_access.validSeconds));
    // Added once signedHeaders is complete, and before the query is encoded, as this list is
    // itself signed.
    all.emplace_back("X-Amz-SignedHeaders", signedHeaders);
    const std::string canonicalQuery = encodedQuery(all);
    // canonicalHeaders already ends in a line break, so the extra one makes the blank line the
    // format requires. The body's hash is not signed; a signed Content-MD5 is what ties the body
    // to the address.
    const std::string canonicalRequest = std::string(method) + "\n" + path + "\n" + canonicalQuery + "\n" +
                                         canonicalHeaders + "\n" + signedHeaders + "\nUNSIGNED-PAYLOAD";
    const std::string toSign =
        "AWS4-HMAC-SHA256\n" + stamp + "\n" + scope + "\n" + sha256Hex(canonicalRequest);
    // Read from the inside out: secret, day, region, service, terminator. These must be the same
    // values, in the same order, as in `scope`, or the storage derives another key.
    const std::string key = hmacSha256(
        hmacSha256(hmacSha256(hmacSha256("AWS4" + m_access.secretAccessKey, day), m_access.region), "s3"),
        "aws4_request");
    // The signed query text is reused unchanged, and the signature comes last because it cannot
    // cover itself.
    return origin + path + "?" + canonicalQuery + "&X-Amz-Signature=" + hex(hmacSha256(key, toSign));
}

} // namespace velmora::service
