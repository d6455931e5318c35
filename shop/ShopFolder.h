// SPDX-License-Identifier: MIT
#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace velmora::shop {

/// A shop's content as the shop keeps it on disk, described by "shop.json" at the folder's root:
///
///     {"id": "7", "data": "data", "images": "images", "hours": "hour_available.json",
///      "payment": "pizzeria_stripe.json", "credits": "pages/credits.html",
///      "personalData": "pages/ppdp.html"}
///
/// Only "id" is required; the other members give paths relative to the folder and default to the
/// values above. The description members the web service registers ("codes", "label", "home_msg",
/// "global_event_folder") may sit in the same file; of them only the order console reads one, the
/// event folder into which the shop's customers write their orders.
struct ShopFolder {
    std::filesystem::path root;
    std::string id; ///< the shop's id: one safe path segment, it names the shop's folder in storage
    std::filesystem::path dataDir;
    std::filesystem::path imagesDir;
    std::filesystem::path hourFile;
    std::filesystem::path paymentFile;
    std::filesystem::path creditsPage;
    std::filesystem::path personalDataPage;
    std::string eventFolder; ///< "global_event_folder", one safe segment; empty when not given
};

struct ShopFolderResult {
    std::optional<ShopFolder> folder;
    std::string error;
    bool ok() const { return folder.has_value(); }
};

ShopFolderResult loadShopFolder(const std::filesystem::path& root);

/// True for a text that can be one segment of a storage key and of a local path: letters, digits,
/// ".", "-" and "_", not "." or "..".
bool isSafeSegment(const std::string& text);

} // namespace velmora::shop
