// SPDX-License-Identifier: MIT
#include "app/content/catalog/ShopPaths.h"

#include "app/content/catalog/ShopText.h"

namespace fs = std::filesystem;

namespace velmora::app {

// Works out where a shop's folders and pictures lie by joining paths, without touching the disk.
// The constructor settles validity once, reading the members it has just moved into place, so the
// documents path and shop id must stay declared before the flag. The data and images folders
// extend the shop folder, and the picture paths share one helper that checks the finished file
// name. With shop "12", product "7" ends in pizza-shops/12/images/products/product-7.png.
ShopPaths::ShopPaths(fs::path documents, std::string shopId)
    : m_documents(std::move(documents))
    , m_shopId(std::move(shopId))
    , m_valid(!m_documents.empty() && isSafeFileName(m_shopId))
{
}

fs::path ShopPaths::shopsRoot()
{
    return fs::path("velmora") / "v1.0" / "pizza-shops";
}

fs::path ShopPaths::shopFolder() const
{
    return m_valid ? m_documents / shopsRoot() / m_shopId : fs::path();
}

fs::path ShopPaths::dataFolder() const
{
    return m_valid ? shopFolder() / "data" : fs::path();
}

fs::path ShopPaths::imagesFolder() const
{
    return m_valid ? shopFolder() / "images" : fs::path();
}

fs::path ShopPaths::imageFile(const char* folder, const char* prefix, const std::string& id,
                              const char* extension) const
{
    // The check covers the whole name, so an id "a/b" gives an empty path, while an empty id still
    // passes as, say, "product-.png".
    const std::string name = prefix + id + extension;
    if (!m_valid || !isSafeFileName(name))
        return {};
    return imagesFolder() / folder / name;
}

fs::path ShopPaths::CategoryImagePath(const std::string& id) const
{
    return imageFile("categories", "menu-item-", id, ".png");
}

fs::path ShopPaths::GroupImagePath(const std::string& id) const
{
    return imageFile("menus", "menu-group-", id, ".png");
}

fs::path ShopPaths::ProductImagePath(const std::string& id) const
{
    return imageFile("products", "product-", id, ".png");
}

fs::path ShopPaths::LogoImagePath() const
{
    return m_valid ? imagesFolder() / "pizza-logo.png" : fs::path();
}

fs::path ShopPaths::HomeBackgroundImagePath() const
{
    return m_valid ? imagesFolder() / "pizza-home-background.jpg" : fs::path();
}

fs::path ShopPaths::dataPath(const std::string& name) const
{
    return m_valid && isSafeFileName(name) ? dataFolder() / name : fs::path();
}

fs::path ShopPaths::creditsPath() const
{
    // Only the documents directory counts here; a rejected shop id does not matter.
    return m_documents.empty() ? fs::path() : m_documents / shopsRoot() / "credits.html";
}

} // namespace velmora::app
