// SPDX-License-Identifier: MIT
#pragma once

#include "engine/io/JsonBounds.h"
#include "engine/net/S3Protocol.h"

#include "app/content/cloud/StorageGrants.h"

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>

namespace velmora::app {

/// The deployment values of cloud storage access, filled from the app's configuration.
/// The secret stays in memory: nothing in this layer logs, shows or returns it.
struct CloudSettings {
    std::string bucket = "velmora";
    std::string accessKeyId;     ///< 20 characters
    std::string secretAccessKey; ///< 40 characters
    /// "https://s3.eu-west-3.amazonaws.com"; a bare host name means HTTPS.
    std::string endpoint;
    bool pathStyle = true;
    engine::S3Signature signature = engine::S3Signature::V2;
    std::string region; ///< the signing region of version 4
    /// Set in the safe mode ("storage.mode": "service"): no key pair, the web service at this address
    /// signs each request for the caller.
    struct ThroughService {
        std::string url;
        std::function<StorageCaller()> caller;
    };
    std::optional<ThroughService> throughService;
    /// The well-known public host whose reachability stands for the internet's.
    std::string probeHost;
    int probePort = 80;
    /// Requests without a time-out of their own (TIMEOUT).
    double timeoutMs = 15000;

    /// Bounds on what the storage answers; an object beyond them is a failed read.
    struct Limits {
        int jsonDepth = engine::io::JsonLimits::DefaultMaxDepth;
        std::int64_t objectBytes = 1024 * 1024;          ///< any object without a bound of its own
        std::int64_t archiveBytes = 128ll * 1024 * 1024; ///< objects of type "zip"
        std::map<std::string, std::int64_t> bytesByName; ///< objects of these names (any folder)
    } limits;

    /// The largest body taken for an object of that name and type.
    std::int64_t maxBytesOf(const std::string& name, const std::string& type) const
    {
        if (const auto it = limits.bytesByName.find(name); it != limits.bytesByName.end())
            return it->second;
        return type == "zip" ? limits.archiveBytes : limits.objectBytes;
    }
    engine::io::JsonLimits jsonLimits(const std::string& name) const
    {
        return {.maxDepth = limits.jsonDepth, .maxBytes = static_cast<std::size_t>(maxBytesOf(name, "json"))};
    }
};

} // namespace velmora::app
