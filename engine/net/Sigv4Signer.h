// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace velmora::engine {

/// The parts of a storage request that its version-4 signature covers, as they go on the wire.
struct Sigv4Request {
    std::string method;
    /// The encoded path as sent; the storage's canonical URI is that path, encoded once, unnormalised.
    std::string path;
    /// The encoded query as sent, without "?": the signer decodes, re-encodes and sorts it.
    std::string query;
    /// The headers to sign, host and x-amz-date among them (the time of the signature is x-amz-date's).
    std::vector<std::pair<std::string, std::string>> headers;
    /// Hex SHA-256 of the body, or "UNSIGNED-PAYLOAD".
    std::string payloadHash;
};

/// Signs storage requests with signature version 4 (AWS4-HMAC-SHA256): a canonical request, the
/// string to sign over its hash and the credential scope, and an HMAC-SHA256 under a key derived
/// from the secret for the day, region and service. Holds the secret; nothing it returns contains it.
class Sigv4Signer {
public:
    static constexpr const char* Algorithm = "AWS4-HMAC-SHA256";

    Sigv4Signer(std::string accessKeyId, std::string secretAccessKey, std::string region,
                std::string service = "s3");

    /// Each name and value percent-encoded (all but A-Z a-z 0-9 - . _ ~), "name=value" with an empty
    /// value for a bare name, sorted by name, then by value, joined with "&".
    static std::string canonicalQuery(std::string_view query);
    static std::string canonicalRequest(const Sigv4Request& request);
    /// The lower-case names of the signed headers, sorted, joined with ";".
    static std::string signedHeaders(const Sigv4Request& request);
    /// Hex SHA-256, as the payload hash and the canonical request's hash are written.
    static std::string sha256Hex(std::string_view bytes);

    /// "yyyymmdd/region/service/aws4_request" for the day of `amzDate` ("yyyymmddThhmmssZ").
    std::string scope(std::string_view amzDate) const;
    std::string stringToSign(const Sigv4Request& request) const;
    /// Hex HMAC-SHA256 of the string to sign under the derived signing key.
    std::string signature(const Sigv4Request& request) const;
    /// The value of the Authorization header, with the credential, the signed headers and the signature.
    std::string authorization(const Sigv4Request& request) const;

private:
    std::string m_accessKeyId;
    std::string m_secret;
    std::string m_region;
    std::string m_service;
};

} // namespace velmora::engine
