// SPDX-License-Identifier: MIT
#include "engine/net/S3Protocol.h"

#include <algorithm>

namespace velmora::engine {

namespace {

// Turns the optional storage setting texts into an S3Protocol, or into a problem text for the
// first setting that fails. The signature is read before the region because the check that follows
// the region depends on it; addressing comes last. Accepted words are compared with what
// signatureName() and addressingName() return, so reading and printing share one vocabulary, and a
// changed word changes both.
bool isRegionName(const std::string& text)
{
    return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-';
    });
}

S3ProtocolResult problem(std::string text)
{
    return {std::nullopt, std::move(text)};
}

} // namespace

const char* signatureName(S3Signature signature)
{
    return signature == S3Signature::V4 ? "v4" : "v2";
}

const char* addressingName(bool pathStyle)
{
    return pathStyle ? "path" : "virtual-host";
}

S3ProtocolResult parseS3Protocol(const S3ProtocolSettings& settings)
{
    S3Protocol protocol;
    if (settings.signature) {
        if (*settings.signature == signatureName(S3Signature::V4))
            protocol.signature = S3Signature::V4;
        else if (*settings.signature != signatureName(S3Signature::V2))
            return problem("signature must be \"v2\" or \"v4\", not \"" + *settings.signature + "\"");
    }
    if (settings.region) {
        if (!isRegionName(*settings.region))
            return problem("region must be a region name such as \"us-east-1\" (lower-case letters, digits "
                           "and hyphens), not \"" +
                           *settings.region + "\"");
        protocol.region = *settings.region;
    }
    // Stands outside the region block to catch an absent region: "v4" alone arrives here with
    // protocol.region still empty. A region given as empty text has already failed isRegionName(),
    // even under "v2".
    if (protocol.signature == S3Signature::V4 && protocol.region.empty())
        return problem("region is needed with signature \"v4\"");
    if (settings.addressing) {
        if (*settings.addressing == addressingName(false))
            protocol.pathStyle = false;
        else if (*settings.addressing != addressingName(true))
            return problem("addressing must be \"path\" or \"virtual-host\", not \"" + *settings.addressing +
                           "\"");
    }
    return {protocol, {}};
}

} // namespace velmora::engine
