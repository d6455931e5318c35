// SPDX-License-Identifier: MIT
#pragma once

#include "app/content/catalog/ShopPaths.h"

#include <optional>
#include <string>

namespace velmora::app {

/// The shop's description, from "pizza-info.json" in its data folder (written by the shop code
/// verification): {"id": 7 or "7", "label": "...", "home_msg": {"en": "...", ...},
/// "global_event_folder": "...", ...}.
struct ShopDescription {
    std::string id;
    std::string label;               ///< the shop's name, in the home page's top bar
    std::string Msg;                 ///< "home_msg" in the app's language, empty without it
    std::string global_event_folder; ///< the shop's folder for order files
};

/// getMainPageData with its cache: the description is read once and then kept for the process,
/// whatever language or verification comes later, until isChangePizzeria is set by a change of shop.
///
/// A description that cannot be read (missing file, not JSON) is not cached: the call gives an
/// empty record and the reason, and the next call reads the file again, so a first start whose
/// verification has not written the file yet does not leave the app without its shop's name and
/// order folder for the rest of the process.
class ShopDescriptionCache {
public:
    /// The cached record, or the one read now. `problem`, when given, is set to the reason of a
    /// failed read and cleared otherwise.
    ShopDescription getMainPageData(const ShopPaths& shop, const std::string& language,
                                    std::string* problem = nullptr);

    bool isChangePizzeria() const { return m_changePizzeria; }
    void setChangePizzeria(bool changed) { m_changePizzeria = changed; }

    /// Reads a description file as it stands, without the cache.
    static std::optional<ShopDescription> read(const std::filesystem::path& file, const std::string& language,
                                               std::string& problem);

private:
    std::optional<ShopDescription> m_cached;
    bool m_changePizzeria = false;
};

} // namespace velmora::app
