// SPDX-License-Identifier: MIT
#include "app/content/catalog/Catalog.h"

#include "tests/app/content/catalog/FixtureShop.h"

#include <gmock/gmock.h>

#include <fstream>
#include <functional>

using velmora::app::Catalog;
using velmora::app::CatalogLoadReport;
using velmora::app::ShopPaths;
using velmora::test::FixtureShop;

namespace {

// Checks how a catalog load copes with damaged shop files: what it can still read stays listed,
// and the report names the file at fault. The parameterized suite damages a fresh FixtureShop in
// one way per row, loads it and compares the category ids and the reported file. The single tests
// then look closer at menu slots, members of the wrong kind, supplement prices, shop ids and a
// second load that fails. In all of them the damage must be done before the load it is meant to
// affect.
const std::vector<std::string> AllCategories = {"pizzas", "drinks", "desserts", "sides",
                                                "salads", "menus",  "gifts"};

std::vector<std::string> categoryIds(const Catalog& catalog)
{
    std::vector<std::string> ids;
    for (const auto& category : catalog.CategoriesList())
        ids.push_back(category->id);
    return ids;
}

// Looks for an exact file name among the problems and accepts others beside it, so a row does not
// fix how many problems a fault causes.
bool reportNames(const CatalogLoadReport& report, const std::string& file)
{
    for (const auto& problem : report.problems)
        if (problem.file == file)
            return true;
    return false;
}

// Takes the list by value, so AllCategories itself stays whole for the other rows; the order of
// the remaining ids is kept.
std::vector<std::string> without(std::vector<std::string> ids, const std::string& id)
{
    std::erase(ids, id);
    return ids;
}

// One way to damage a shop and what must follow from it. The name becomes part of the test's name,
// so it must be unique among the rows and hold only letters, digits or underscores.
struct BrokenShop {
    const char* name;
    std::function<void(const FixtureShop&)> damage;
    std::vector<std::string> categories; ///< what the catalog still lists
    std::string reportedFile;
};

class CatalogFailureTest : public ::testing::TestWithParam<BrokenShop> {};

TEST_P(CatalogFailureTest, leavesOutWhatItCannotReadAndSaysWhat)
{
    const BrokenShop& row = GetParam();
    FixtureShop shop;
    row.damage(shop);
    Catalog catalog;
    const CatalogLoadReport report = catalog.CategoriesLoad(shop.paths(), "en");
    // Compares the order as well as the ids, so a category left out must not move the others.
    EXPECT_EQ(categoryIds(catalog), row.categories);
    EXPECT_FALSE(report.isComplete());
    EXPECT_TRUE(reportNames(report, row.reportedFile)) << report.text();
}

// Both helpers return a function that runs later, inside the test. They capture by copy because
// name and content are gone once the helper has returned.
const auto write = [](std::string name, std::string content) {
    return [=](const FixtureShop& shop) {
        shop.write(name, content);
    };
};
const auto remove = [](std::string name) {
    return [=](const FixtureShop& shop) {
        shop.remove(name);
    };
};

// The rows go from the widest loss to the narrowest. An unusable categories.json empties the list,
// an entry without a usable id or a category file that cannot be read costs that category alone,
// and a bad product or menu slot file leaves every category listed but is still reported.
INSTANTIATE_TEST_SUITE_P(
    Catalog, CatalogFailureTest,
    ::testing::Values(
        BrokenShop{"categoriesMissing", remove("categories.json"), {}, "categories.json"},
        BrokenShop{"categoriesNotJson", write("categories.json", "{\"list\": ["), {}, "categories.json"},
        BrokenShop{"categoriesAnArray", write("categories.json", "[]"), {}, "categories.json"},
        BrokenShop{
            "categoriesWithoutList", write("categories.json", R"({"lists": []})"), {}, "categories.json"},
        BrokenShop{"categoryWithoutId",
                   write("categories.json", R"({"list": [{"title": {"en": "?"}}, {"id": "drinks"}]})"),
                   {"drinks"},
                   "categories.json"},
        BrokenShop{"categoryIdClimbsOut",
                   [](const FixtureShop& shop) {
                       // Puts well-formed category content in the shop folder, outside.json, so
                       // that a readable file there must still not get the category "../outside"
                       // listed.
                       std::ofstream(shop.paths().shopFolder() / "outside.json")
                           << R"({"variant_type": "list", "products": []})";
                       // The good entry comes after the refused one, which shows that the load
                       // goes on past it.
                       shop.write("categories.json", R"({"list": [{"id": "../outside"}, {"id": "drinks"}]})");
                   },
                   {"drinks"},
                   "../outside.json"},
        BrokenShop{"categoryFileMissing", remove("drinks.json"), without(AllCategories, "drinks"),
                   "drinks.json"},
        BrokenShop{"categoryFileTruncated", write("drinks.json", R"({"products": [{"id": 30,)"),
                   without(AllCategories, "drinks"), "drinks.json"},
        BrokenShop{"productWithoutId",
                   write("gifts.json", R"({"variant_type": "list", "products": [{"title": {"en": "?"}}]})"),
                   AllCategories, "gifts.json"},
        BrokenShop{"menuSlotFileMissing", remove("500.drink.json"), AllCategories, "500.drink.json"},
        BrokenShop{"menuSlotFileNotAnObject", write("500.pizzas.json", "[1, 2]"), AllCategories,
                   "500.pizzas.json"}),
    [](const ::testing::TestParamInfo<BrokenShop>& param) { return std::string(param.param.name); });

TEST(CatalogFailure, aMenuKeepsTheSlotsWhoseFilesAreThere)
{
    FixtureShop shop;
    shop.remove("500.pizzas.json");
    Catalog catalog;
    catalog.CategoriesLoad(shop.paths(), "en");
    const auto menu = catalog.product("500");
    ASSERT_TRUE(menu);
    // Stops the test here if the count is wrong, as the next lines index the first slot. With the
    // pizzas file gone, "drink" moves up to index 0.
    ASSERT_EQ(menu->group_item.size(), 1u);
    EXPECT_EQ(menu->group_item[0].id, "drink");
    EXPECT_TRUE(menu->group_item[0].data);
}

// Gives nearly every member a JSON kind the loader does not expect. They read as if they were
// absent, without a report; the supplement price is the exception, and so the only problem
// counted.
TEST(CatalogFailure, membersOfTheWrongKindCountAsAbsent)
{
    FixtureShop shop;
    shop.write("gifts.json", R"({"profile": 3, "variant_type": ["list"], "products": [
        {"id": 70, "title": "Gift card", "price": "20", "unit": {"en": 5},
         "variants": "big", "dough_variant": [7, {"id": "d", "add_price": "1"}],
         "ingredients": {"en": "cheese"}, "ingredients_addables": [{"price": [2], "name": {"en": "Egg"}}]}]})");
    Catalog catalog;
    const auto report = catalog.CategoriesLoad(shop.paths(), "en");
    ASSERT_EQ(report.problems.size(), 1u) << report.text();
    EXPECT_THAT(report.problems[0].message, ::testing::HasSubstr("supplement price"));
    const auto gifts = catalog.category("gifts");
    ASSERT_TRUE(gifts);
    EXPECT_EQ(gifts->profile, "");
    EXPECT_EQ(gifts->variant, "");
    const auto card = catalog.product("70");
    ASSERT_TRUE(card);
    EXPECT_EQ(card->title, "") << "a title must be a text by language code";
    EXPECT_EQ(card->price, std::nullopt);
    EXPECT_EQ(card->unit, std::nullopt);
    EXPECT_TRUE(card->variants.empty());
    // The bare 7 is dropped and the object kept. Its add_price is the text "1", which counts as 0
    // here, although a supplement price written as text is read.
    ASSERT_EQ(card->dough_variant.size(), 1u);
    EXPECT_EQ(card->dough_variant[0].add_price, 0);
    EXPECT_TRUE(card->ingredients.empty());
    ASSERT_EQ(card->ingredients_addables.size(), 1u);
    EXPECT_EQ(card->ingredients_addables[0].price, 0);
}

// Covers the four ways a supplement price is written: "1.5" and "0,5" are read with either decimal
// sign, the number 1 is taken as it is, and "free" becomes 0 with a problem that quotes the text.
TEST(CatalogFailure, supplementPricesWrittenAsTextAreReadAndOthersReported)
{
    FixtureShop shop;
    shop.write("pizzas.json", R"({"products": [{"id": 7, "title": {"en": "Regina"}, "ingredients_addables": [
        {"price": "1.5", "name": {"en": "Egg"}}, {"price": "0,5", "name": {"en": "Ham"}},
        {"price": "free", "name": {"en": "Olives"}}, {"price": 1, "name": {"en": "Basil"}}]}]})");
    Catalog catalog;
    const auto report = catalog.CategoriesLoad(shop.paths(), "en");
    ASSERT_EQ(report.problems.size(), 1u) << report.text();
    EXPECT_THAT(report.problems[0].message, ::testing::HasSubstr("\"free\""));
    const auto pizza = catalog.product("7");
    ASSERT_TRUE(pizza);
    std::vector<double> prices;
    for (const auto& addable : pizza->ingredients_addables)
        prices.push_back(addable.price);
    // The third supplement stays in the list at 0, so one unreadable price does not cost the
    // customer the supplement.
    EXPECT_THAT(prices, ::testing::ElementsAre(1.5, 0.5, 0, 1));
}

TEST(CatalogFailure, aShopIdThatNamesNoFolderOfItsOwnGivesAnEmptyCatalog)
{
    FixtureShop shop;
    // Being equivalent to a plain folder name is not enough: "7/../7" comes down to 7 and is
    // refused all the same. The last id holds one backslash, a path separator on Windows.
    for (const std::string id : {"", ".", "..", "../7", "7/../7", "a\\b"}) {
        SCOPED_TRACE(id);
        // A new catalog for each id, so that records of an earlier round cannot fill the
        // dictionaries checked below.
        Catalog catalog;
        const auto report = catalog.CategoriesLoad(ShopPaths(shop.documents(), id), "en");
        EXPECT_TRUE(catalog.CategoriesList().empty());
        EXPECT_TRUE(catalog.ProductsDictionary().empty());
        EXPECT_FALSE(report.isComplete());
    }
}

// Loads the same shop twice into one catalog. The second load fails at categories.json and clears
// the list, yet product 12 of the first load can still be found by id.
TEST(CatalogFailure, aFailedLoadEmptiesTheListButNotTheSameShopsDictionaries)
{
    FixtureShop shop;
    Catalog catalog;
    catalog.CategoriesLoad(shop.paths(), "en");
    shop.write("categories.json", "not json");
    catalog.CategoriesLoad(shop.paths(), "en");
    EXPECT_TRUE(catalog.CategoriesList().empty());
    EXPECT_TRUE(catalog.product("12"));
}

} // namespace
