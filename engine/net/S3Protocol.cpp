// SPDX-License-Identifier: MIT
#include "engine/net/S3Protocol.h"

#include <algorithm>

namespace velmora::engine {

namespace {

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

S3ProtocolResult parseS3Protocol(const S3ProtocolSettings& settings)
{
    S3Protocol protocol;
    if (settings.signature) {
        if (*settings.signature == "v4")
            protocol.signature = S3Signature::V4;
        else if (*settings.signature != "v2")
            return problem("signature must be \"v2\" or \"v4\", not \"" + *settings.signature + "\"");
    }
    if (settings.region) {
        if (!isRegionName(*settings.region))
            return problem("region must be a region name such as \"us-east-1\" (lower-case letters, digits "
                           "and hyphens), not \"" +
                           *settings.region + "\"");
        protocol.region = *settings.region;
    }
    if (protocol.signature == S3Signature::V4 && protocol.region.empty())
        return problem("region is needed with signature \"v4\"");
    if (settings.addressing) {
        if (*settings.addressing == "virtual-host")
            protocol.pathStyle = false;
        else if (*settings.addressing != "path")
            return problem("addressing must be \"path\" or \"virtual-host\", not \"" + *settings.addressing +
                           "\"");
    }
    return {protocol, {}};
}

} // namespace velmora::engine
