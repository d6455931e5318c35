// SPDX-License-Identifier: MIT
#include "app/content/catalog/ShopDescriptionCache.h"

#include "tests/app/content/catalog/FixtureShop.h"

#include <gtest/gtest.h>

#include <fstream>

using velmora::app::ShopDescription;
using velmora::app::ShopDescriptionCache;
using velmora::test::FixtureShop;

namespace {

// Checks a cache that holds one shop description read from pizza-info.json. The tests lay out a
// FixtureShop, read through getMainPageData, then change the file, the language or the shop and
// look at whether the next read still gives the first record. Once a record is held,
// setChangePizzeria(true) is what brings a new read; a failed read is not held.
const char* const OtherInfo =
    R"({"id":"8","label":"Other Pizza","home_msg":{"en":"Hello"},"global_event_folder":"other-orders"})";

TEST(ShopDescriptionCache, readsTheDescriptionInTheAppsLanguage)
{
    FixtureShop shop;
    ShopDescriptionCache cache;
    // Not empty at the start, so the check below proves that a good read clears it.
    std::string problem = "stale";
    const ShopDescription info = cache.getMainPageData(shop.paths(), "fr", &problem);
    EXPECT_EQ(problem, "");
    EXPECT_EQ(info.id, "7");
    EXPECT_EQ(info.label, "Fixture Pizza");
    EXPECT_EQ(info.Msg, "Bienvenue");
    EXPECT_EQ(info.global_event_folder, "fixture-orders");
    // Needs a new cache, since the one above would answer with its French record. "de" gives an
    // empty message rather than the text of another language.
    EXPECT_EQ(ShopDescriptionCache().getMainPageData(shop.paths(), "de").Msg, "");
}

TEST(ShopDescriptionCache, keepsTheFirstRecordUntilTheShopChanges)
{
    FixtureShop shop;
    ShopDescriptionCache cache;
    EXPECT_EQ(cache.getMainPageData(shop.paths(), "en").label, "Fixture Pizza");

    shop.write("pizza-info.json", OtherInfo);
    EXPECT_EQ(cache.getMainPageData(shop.paths(), "fr").label, "Fixture Pizza")
        << "neither a new verification nor a new language refreshes it";
    // The message was picked for "en" on the first read and is part of the held record, so asking
    // in "fr" does not change it.
    EXPECT_EQ(cache.getMainPageData(shop.paths(), "fr").Msg, "Welcome");

    cache.setChangePizzeria(true);
    // This read uses up the flag, which is why the "Third" file written below goes unseen.
    EXPECT_EQ(cache.getMainPageData(shop.paths(), "en").label, "Other Pizza");
    EXPECT_FALSE(cache.isChangePizzeria());

    shop.write("pizza-info.json", R"({"label": "Third"})");
    EXPECT_EQ(cache.getMainPageData(shop.paths(), "en").label, "Other Pizza");
}

TEST(ShopDescriptionCache, aChangeOfShopReadsTheNewShopsFile)
{
    FixtureShop shop;
    ShopDescriptionCache cache;
    cache.getMainPageData(shop.paths(), "en");
    const auto other = shop.addShop("8");
    // The temporary stream closes at the end of this statement, so the file is complete before the
    // cache reads it.
    std::ofstream(other.dataFolder() / "pizza-info.json") << OtherInfo;
    cache.setChangePizzeria(true);
    const ShopDescription info = cache.getMainPageData(other, "en");
    EXPECT_EQ(info.id, "8");
    EXPECT_EQ(info.global_event_folder, "other-orders");
}

TEST(ShopDescriptionCache, anUnreadableDescriptionIsReportedAndReadAgainNextTime)
{
    struct Row {
        const char* name;
        std::optional<std::string> content; ///< none: no file
    };
    // Three ways to fail: no file, JSON that breaks off, and valid JSON that is not an object.
    for (const Row& row :
         {Row{"missing", std::nullopt}, Row{"not JSON", "{\"label\":"}, Row{"array", "[]"}}) {
        SCOPED_TRACE(row.name);
        FixtureShop shop;
        const std::string good = R"({"id": 7, "label": "Fixture Pizza"})";
        if (row.content)
            shop.write("pizza-info.json", *row.content);
        else
            shop.remove("pizza-info.json");
        ShopDescriptionCache cache;
        std::string problem;
        const ShopDescription empty = cache.getMainPageData(shop.paths(), "en", &problem);
        EXPECT_EQ(empty.label, "");
        EXPECT_EQ(empty.global_event_folder, "");
        EXPECT_NE(problem.find("pizza-info.json"), std::string::npos) << problem;

        // No setChangePizzeria here: the failed read left nothing held, so the same cache must
        // pick up the good file by itself.
        shop.write("pizza-info.json", good);
        EXPECT_EQ(cache.getMainPageData(shop.paths(), "en", &problem).label, "Fixture Pizza");
        EXPECT_EQ(problem, "");
    }
}

TEST(ShopDescriptionCache, aChangeToAShopWithoutDescriptionForgetsTheOldOne)
{
    FixtureShop shop;
    ShopDescriptionCache cache;
    cache.getMainPageData(shop.paths(), "en");
    const velmora::app::ShopPaths nowhere(shop.documents(), "9");
    cache.setChangePizzeria(true);
    EXPECT_EQ(cache.getMainPageData(nowhere, "en").label, "");
    // The flag is used up by the read before, so this one shows that the old record is really
    // gone.
    EXPECT_EQ(cache.getMainPageData(nowhere, "en").label, "") << "never the previous shop's record";
}

} // namespace
