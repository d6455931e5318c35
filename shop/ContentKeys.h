// SPDX-License-Identifier: MIT
#pragma once

#include <string>

namespace velmora::shop {

/// Where a shop's published content lives in the bucket, and the paths its archives unpack to on a
/// device (from the documents folder, whose mirror of the bucket is a folder named like the bucket).
namespace ContentKeys {

inline const std::string ShopsRoot = "v1.0/pizza-shops";

inline std::string shopFolder(const std::string& shopId) {
    return ShopsRoot + "/" + shopId;
}
inline std::string contentUpdates(const std::string& shopId) {
    return shopFolder(shopId) + "/content-updates";
}
inline std::string versionFile(const std::string& shopId) {
    return contentUpdates(shopId) + "/content-version.json";
}
inline std::string hourFile(const std::string& shopId) {
    return shopFolder(shopId) + "/hour_available.json";
}
inline std::string paymentFile(const std::string& shopId) {
    return shopFolder(shopId) + "/pizzeria_stripe.json";
}
inline std::string creditsPage() {
    return ShopsRoot + "/credits.html";
}
inline std::string personalDataPage() {
    return ShopsRoot + "/ppdp.html";
}

/// "data-v0007.zip": the version with at least four digits.
std::string archiveName(const std::string& kind, long long version);

/// The entry prefix of a shop's "data" or "images" archive: "<bucket>/v1.0/pizza-shops/<shop>/<kind>/".
inline std::string entryPrefix(const std::string& bucket, const std::string& shopId,
                               const std::string& kind) {
    return bucket + "/" + shopFolder(shopId) + "/" + kind + "/";
}

} // namespace ContentKeys

} // namespace velmora::shop
