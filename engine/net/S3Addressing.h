// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include <string_view>

namespace velmora::engine {

/// Where a bucket lives: the endpoint ("https://s3.eu-west-3.amazonaws.com", "http://127.0.0.1:4568")
/// and whether the bucket goes into the path ("/bucket/key") or into the host name ("bucket.host").
struct S3Endpoint {
    std::string endpoint;
    std::string bucket;
    bool pathStyle = true;
};

/// A request's address and the resource its signature covers.
struct S3Target {
    std::string url;      ///< fully encoded
    std::string resource; ///< "/" + bucket + the encoded path: what version 2 signs
    std::string host;     ///< host[:port] as the url carries it: the Host header
    std::string path;     ///< the encoded path as the url carries it: what version 4 signs
};

/// Percent-encodes everything but the unreserved characters A-Z a-z 0-9 - . _ ~ (UTF-8 bytes), and
/// "/" too unless keepSlash: spaces become %20 and "+" becomes %2B, never "+".
std::string uriEncode(std::string_view text, bool keepSlash = false);

/// The address of an object. The key is encoded segment by segment.
S3Target objectTarget(const S3Endpoint& endpoint, std::string_view key);
/// The address of the bucket itself (for listings). Path style addresses "/bucket", with no slash after.
S3Target bucketTarget(const S3Endpoint& endpoint);

} // namespace velmora::engine
