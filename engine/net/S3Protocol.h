// SPDX-License-Identifier: MIT
#pragma once

#include <optional>
#include <string>

namespace velmora::engine {

enum class S3Signature { V2, V4 };

/// How requests reach a bucket: the signature they carry and where the bucket's name goes.
struct S3Protocol {
    S3Signature signature = S3Signature::V2;
    std::string region;    ///< the signing region of version 4 ("us-east-1"); version 2 has none
    bool pathStyle = true; ///< false: the bucket goes into the host name ("bucket.host")
};

/// The texts of a deployment's storage settings "signature" ("v2", "v4"), "region" and
/// "addressing" ("path", "virtual-host"); absent ones keep today's defaults (v2, path).
struct S3ProtocolSettings {
    std::optional<std::string> signature;
    std::optional<std::string> region;
    std::optional<std::string> addressing;
};

/// A protocol, or the problem, naming the setting ("signature must be \"v2\" or \"v4\", not \"v3\"").
struct S3ProtocolResult {
    std::optional<S3Protocol> protocol;
    std::string problem;
};

/// The settings' own words for a protocol: "v2", "v4"; "path", "virtual-host".
const char* signatureName(S3Signature signature);
const char* addressingName(bool pathStyle);

/// Reads the settings; an unknown value, or version 4 without a region, is a problem. The region may
/// hold only lower-case letters, digits and hyphens, as it is written into every signature.
S3ProtocolResult parseS3Protocol(const S3ProtocolSettings& settings);

} // namespace velmora::engine
