// SPDX-License-Identifier: MIT
#pragma once

#include <optional>
#include <string>

namespace velmora::shop {

/// The shop's version file: the published version of each archive, which a device compares with
/// its own, and the digest of the content each archive was built from, which the next publication
/// compares with the shop folder to bump only what changed. Devices read "data" and "images" only.
struct PublishedVersion {
    long long data = 0;
    long long images = 0;
    std::string dataDigest;
    std::string imagesDigest;

    /// Reads a version file; "data" and "images" may be numbers or texts holding numbers. Nothing,
    /// with `error` set, when either is missing or not a whole number of at least 0.
    static std::optional<PublishedVersion> parse(const std::string& text, std::string& error);
    std::string toJson() const;
};

} // namespace velmora::shop
