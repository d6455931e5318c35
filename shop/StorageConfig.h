// SPDX-License-Identifier: MIT
#pragma once

#include "engine/net/S3Protocol.h"

#include <filesystem>
#include <optional>
#include <string>

namespace velmora::shop {

/// The storage values the shop's tools need, read from the "storage" section of the deployment's
/// configuration file (the same file the app reads).
struct StorageConfig {
    std::string accessKeyId;
    std::string secretAccessKey; ///< secret: never printed
    std::string endpoint;        ///< signed requests, e.g. "http://127.0.0.1:4569"
    std::string bucket = "velmora";
    /// "signature", "region", "addressing": version 2 and path style unless given, as for the app.
    engine::S3Protocol protocol;
};

struct StorageConfigResult {
    std::optional<StorageConfig> config;
    std::string error; ///< names the file and the problem
    bool ok() const { return config.has_value(); }
};

/// Reads the storage section; "bucket", "signature", "region" and "addressing" are optional. A missing file,
/// bad JSON or a missing or mistyped value is an error, nothing is thrown.
StorageConfigResult loadStorageConfig(const std::filesystem::path& path);

} // namespace velmora::shop
