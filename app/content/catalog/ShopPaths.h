// SPDX-License-Identifier: MIT
#pragma once

#include <filesystem>
#include <string>

namespace velmora::app {

/// Where the current shop's files lie in the documents directory:
/// velmora/v1.0/pizza-shops/<shop>/data and .../<shop>/images.
///
/// The shop id comes from the web service and the settings store and becomes a folder name, so it is
/// checked: an id that is empty or would name another folder (a separator, "." or "..") makes the
/// paths invalid, and every operation then gives an empty path. Ids handed to the picture paths are
/// checked the same way. All paths are absolute, below the documents directory.
class ShopPaths {
public:
    ShopPaths() = default;
    ShopPaths(std::filesystem::path documents, std::string shopId);

    bool isValid() const { return m_valid; }
    const std::string& shopId() const { return m_shopId; }
    const std::filesystem::path& documents() const { return m_documents; }

    /// velmora/v1.0/pizza-shops/<shop>
    std::filesystem::path shopFolder() const;
    /// velmora/v1.0/pizza-shops/<shop>/data
    std::filesystem::path dataFolder() const;
    /// velmora/v1.0/pizza-shops/<shop>/images
    std::filesystem::path imagesFolder() const;

    /// <images>/categories/menu-item-<id>.png. The category card asks again with the id followed by
    /// "-" and the language code when that file does not exist.
    std::filesystem::path CategoryImagePath(const std::string& id) const;
    /// <images>/menus/menu-group-<id>.png
    std::filesystem::path GroupImagePath(const std::string& id) const;
    /// <images>/products/product-<id>.png
    std::filesystem::path ProductImagePath(const std::string& id) const;
    /// <images>/pizza-logo.png
    std::filesystem::path LogoImagePath() const;
    /// <images>/pizza-home-background.jpg
    std::filesystem::path HomeBackgroundImagePath() const;
    /// <data>/<name>, for one file name of the data folder.
    std::filesystem::path dataPath(const std::string& name) const;
    /// velmora/v1.0/pizza-shops/credits.html, shared by all shops (valid without a shop id).
    std::filesystem::path creditsPath() const;

    /// "velmora/v1.0/pizza-shops": the bucket name and the shop path prefix.
    static std::filesystem::path shopsRoot();

private:
    std::filesystem::path imageFile(const char* folder, const char* prefix, const std::string& id,
                                    const char* extension) const;

    std::filesystem::path m_documents;
    std::string m_shopId;
    bool m_valid = false;
};

} // namespace velmora::app
