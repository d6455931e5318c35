// SPDX-License-Identifier: MIT
#include "app/content/catalog/ShopPaths.h"

#include <gtest/gtest.h>

using velmora::app::ShopPaths;
namespace fs = std::filesystem;

namespace {

// Checks how ShopPaths builds a shop's file paths from a documents folder and an id, and that a
// name unfit to be a single folder or file name gives an empty path. The tests need no files on
// disk; they compare paths alone.
TEST(ShopPaths, picturesAndPagesLieInTheShopsFolders)
{
    const ShopPaths shop("/docs", "7");
    const fs::path images = "/docs/velmora/v1.0/pizza-shops/7/images";
    struct Row {
        const char* name;
        fs::path path, expected;
    };
    // The language is part of the name passed in, as in "pizzas-fr". The credits page lies beside
    // the shop folders, not inside shop 7.
    const std::vector<Row> rows = {
        {"category", shop.CategoryImagePath("pizzas"), images / "categories/menu-item-pizzas.png"},
        {"category by language", shop.CategoryImagePath("pizzas-fr"),
         images / "categories/menu-item-pizzas-fr.png"},
        {"group", shop.GroupImagePath("drink"), images / "menus/menu-group-drink.png"},
        {"product", shop.ProductImagePath("12"), images / "products/product-12.png"},
        {"logo", shop.LogoImagePath(), images / "pizza-logo.png"},
        {"home background", shop.HomeBackgroundImagePath(), images / "pizza-home-background.jpg"},
        {"data file", shop.dataPath("pizza-info.html"),
         "/docs/velmora/v1.0/pizza-shops/7/data/pizza-info.html"},
        {"credits", shop.creditsPath(), "/docs/velmora/v1.0/pizza-shops/credits.html"},
    };
    for (const Row& row : rows)
        EXPECT_EQ(row.path, row.expected) << row.name;
}

TEST(ShopPaths, namesThatWouldLeaveTheirFolderGiveNoPath)
{
    // The length 3 keeps the NUL and the "b"; without it the string would end at "a", a valid
    // name.
    const std::vector<std::string> names = {"",    ".", "..", "../8", "a/b", "a\\b", std::string("a\0b", 3),
                                            "a\nb"};
    for (const std::string& id : names) {
        SCOPED_TRACE(id);
        const ShopPaths bad("/docs", id);
        EXPECT_FALSE(bad.isValid());
        EXPECT_EQ(bad.dataFolder(), fs::path());
        EXPECT_EQ(bad.LogoImagePath(), fs::path());
        EXPECT_EQ(bad.dataPath("categories.json"), fs::path());

        const ShopPaths good("/docs", "7");
        // The same names, now as a file name inside a valid shop.
        EXPECT_EQ(good.dataPath(id), fs::path());
        // The product name is wrapped, as in product-12.png, so ".." just becomes part of a longer
        // file name. A separator, as in "../8", could still lead elsewhere.
        if (id.find('/') != std::string::npos || id.find('\\') != std::string::npos) {
            EXPECT_EQ(good.ProductImagePath(id), fs::path());
        }
    }
    EXPECT_EQ(ShopPaths("", "7").dataFolder(), fs::path()) << "no documents folder";
}

} // namespace
