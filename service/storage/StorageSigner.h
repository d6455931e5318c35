// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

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
    /// Signature version 4 (with its region) instead of version 2.
    bool v4 = false;
    std::string region;
    /// false: the bucket goes into the host name ("bucket.host").
    bool pathStyle = true;
    /// How many storage asks one account, and one client address, may make a minute; beyond, 429. A
    /// device polls its answers every 2 seconds. Behind a balancer every ask comes from its address.
    int asksPerAccount = 120;
    int asksPerAddress = 600;
};

/// Signs storage requests as query-string authenticated addresses, which anyone holding the address
/// may send until it expires and which the storage refuses once it has. Version 2 (AWSAccessKeyId,
/// Expires, Signature) binds the method, the object, the Content-MD5 and the Content-Type; version 4
/// (X-Amz-*) binds those headers, the host and the whole query too. So a signed PUT carries only the
/// body it was signed for.
class StorageSigner {
public:
    using Query = std::vector<std::pair<std::string, std::string>>;

    explicit StorageSigner(StorageAccess access);

    /// The address of a request on the object, valid from `now` (seconds since the epoch) for the
    /// access's validSeconds. An empty key addresses the bucket itself (a listing). The query
    /// parameters (not encoded) are added to the address; version 4 signs them, version 2 does not.
    std::string presign(std::string_view method, std::string_view key, std::string_view contentMd5,
                        std::string_view contentType, std::int64_t now, const Query& query = {}) const;

    const StorageAccess& access() const { return m_access; }
    /// Whether the address's query is signed: nothing may then be added to it.
    bool bindsQuery() const { return m_access.v4; }
    /// "scheme://host[:port]" of the addresses, the bucket in the host name when not path style.
    std::string origin() const;

    /// Percent-encodes all but A-Z a-z 0-9 - . _ ~, and "/" too unless keepSlash.
    static std::string uriEncode(std::string_view text, bool keepSlash);

private:
    StorageAccess m_access;

    std::string presignV4(std::string_view method, const std::string& path, std::string_view contentMd5,
                          std::string_view contentType, std::int64_t now, const Query& query) const;
};

} // namespace velmora::service
