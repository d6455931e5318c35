// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include <utility>
#include <vector>

namespace velmora::engine {

/// The parts of a storage request that its version-2 signature covers.
struct Sigv2Request {
    std::string method;
    std::string contentMd5;
    std::string contentType;
    /// The Date header's value; left out of the signed text when an x-amz-date header is present.
    std::string date;
    /// Every header of the request; the signer picks the x-amz-* ones.
    std::vector<std::pair<std::string, std::string>> headers;
    /// "/" + bucket + the encoded path as sent (plus any signed sub-resource such as "?acl").
    std::string resource;
};

/// Signs storage requests with signature version 2: HMAC-SHA1 of the canonical text, Base64.
/// Holds the secret; nothing it returns contains it.
class Sigv2Signer {
public:
    Sigv2Signer(std::string accessKeyId, std::string secretAccessKey);

    /// The canonical text: method, MD5, type and date lines, the amz headers, then the resource.
    static std::string stringToSign(const Sigv2Request& request);
    std::string signature(const std::string& stringToSign) const;
    /// The value of the Authorization header: "AWS " + id + ":" + signature.
    std::string authorization(const Sigv2Request& request) const;

    const std::string& accessKeyId() const { return m_accessKeyId; }

private:
    std::string m_accessKeyId;
    std::string m_secret;
};

} // namespace velmora::engine
