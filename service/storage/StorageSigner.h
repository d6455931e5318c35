// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace velmora::service {

/// The service's own access to the bucket. The secret comes from the environment, never from a
/// command line or a file the devices read, and nothing here logs or returns it.
struct StorageAccess {
    std::string endpoint; ///< "http://127.0.0.1:4568", "https://s3.eu-west-3.amazonaws.com"
    std::string bucket = "velmora";
    std::string accessKeyId;
    std::string secretAccessKey;
    /// How long a signed request stays valid, in seconds.
    std::int64_t validSeconds = 300;
};

/// Signs storage requests as query-string authenticated addresses of signature version 2
/// (AWSAccessKeyId, Expires, Signature), which anyone holding the address may send until it expires
/// and which the storage refuses once it has. The signature binds the method, the object, the
/// Content-MD5 and the Content-Type, so a signed PUT carries only the body it was signed for.
class StorageSigner {
public:
    explicit StorageSigner(StorageAccess access);

    /// The address of a request on the object (path-style), valid until `expires` (seconds since the
    /// epoch). An empty key addresses the bucket itself (a listing).
    std::string presign(std::string_view method, std::string_view key, std::string_view contentMd5,
                        std::string_view contentType, std::int64_t expires) const;

    const StorageAccess& access() const { return m_access; }

    /// Percent-encodes all but A-Z a-z 0-9 - . _ ~, and "/" too unless keepSlash.
    static std::string uriEncode(std::string_view text, bool keepSlash);

private:
    StorageAccess m_access;
};

} // namespace velmora::service
