// SPDX-License-Identifier: MIT
#include "app/screens/catalog/CategoryRowTexts.h"

#include <gtest/gtest.h>

namespace velmora::app {
namespace {

// Checks the texts a category row shows, without any screen: a category's layout and a product go
// in, and units, prices and the menu flags come out. The layout name decides whether the price
// comes from the product itself, from its first variants or from the variant named as default. The
// small builders supply one product whose prices differ enough to tell these sources apart.
Variant variant(const char* id, const char* unit, double price)
{
    return {std::string(id), std::string(unit), price, std::nullopt};
}

Product product()
{
    // The product's own unit, "piece", is no variant's unit, so the text shows which source was
    // used even where both cost 7.
    Product p;
    p.id = "12";
    p.title = "Cola";
    p.unit = "piece";
    p.price = 7;
    p.variants = {variant("s", "33 cl", 7), variant("l", "1.5 L", 7.5), variant("xl", "2 L", 9)};
    return p;
}

// One row of the table below; the name appears in the failure message to tell which row broke.
struct Case {
    const char* name;
    const char* variant;
    const char* display;
    std::optional<std::string> defaultUnit;
    std::vector<RowPrice> prices;
};

TEST(CategoryRowTexts, EachLayoutShowsItsUnitsAndPrices)
{
    // The list and detail layouts expect no blank before the euro sign, the single price and
    // default item layouts do. A default id picks the variant with that id: "l" gives 1.5 L at
    // 7.50. An id that matches none still gives one price, with an empty unit and 0.00.
    const Case cases[] = {
        {"OneColumnListFirstVariant", "list", "1-column", std::nullopt, {{"33 cl", "7.00€"}}},
        {"TwoColumnsOnlyTheFirstTwo",
         "list",
         "2-column",
         std::nullopt,
         {{"33 cl", "7.00€"}, {"1.5 L", "7.50€"}}},
        {"ListWithOtherDisplayShowsNothing", "list", "3-column", std::nullopt, {}},
        {"SinglePriceOwnUnit", "single-price", "", std::nullopt, {{"piece", "7.00 €"}}},
        {"SinglePriceDefaultVariant", "single-price", "", "l", {{"1.5 L", "7.50 €"}}},
        {"SinglePriceNoMatchingVariant", "single-price", "", "none", {{"", "0.00 €"}}},
        {"DetailList", "detail-list", "", std::nullopt, {{"piece", "7.00€"}}},
        {"DefaultItem", "list_with_default_item", "", "xl", {{"2 L", "9.00 €"}}},
        {"UnknownLayoutShowsNothing", "carousel", "", std::nullopt, {}},
    };
    for (const Case& c : cases) {
        Category category;
        category.variant = c.variant;
        category.variant_list_display = c.display;
        // Built anew for each case, so a default set by one row does not reach the next.
        Product p = product();
        p.default_unit_list = c.defaultUnit;
        const CategoryRowTexts texts = CategoryRowTexts::of(category, p, "en");
        // Stops the test on a different count, because the loop below indexes both lists together.
        ASSERT_EQ(texts.prices.size(), c.prices.size()) << c.name;
        for (std::size_t i = 0; i < c.prices.size(); ++i) {
            EXPECT_EQ(texts.prices[i].unit, c.prices[i].unit) << c.name;
            EXPECT_EQ(texts.prices[i].price, c.prices[i].price) << c.name;
        }
        EXPECT_FALSE(texts.registersMenu) << c.name;
    }
}

TEST(CategoryRowTexts, TwoColumnListWithOneVariantShowsOne)
{
    Category category;
    category.variant = "list";
    category.variant_list_display = "2-column";
    Product p = product();
    // Leaves one variant for a layout that has room for two; the second column is dropped, not
    // filled with an empty price.
    p.variants.resize(1);
    EXPECT_EQ(CategoryRowTexts::of(category, p, "en").prices.size(), 1u);
}

TEST(CategoryRowTexts, MenuRowJoinsItsSlotsAndShowsTheShortestPrice)
{
    Category category;
    category.variant = "list_with_group_item";
    Product p;
    p.id = "lunch";
    using Json = nlohmann::ordered_json;
    // The slots' titles are given by language. The second one differs between the two, so the
    // joined line proves that the requested French was used.
    p.group_item = {
        {"pizza", std::make_shared<const Json>(Json{{"title", {{"en", "Pizza"}, {"fr", "Pizza"}}}})},
        {"drink", std::make_shared<const Json>(Json{{"title", {{"en", "Drink"}, {"fr", "Boisson"}}}})}};
    // Menu prices drop trailing zeros: 7.0 becomes "7", 7.5 stays "7.5", and 12.25 keeps both
    // decimals.
    for (const auto& [price, text] :
         {std::pair{7.0, "7 €"}, std::pair{7.5, "7.5 €"}, std::pair{12.25, "12.25 €"}}) {
        p.price = price;
        const CategoryRowTexts texts = CategoryRowTexts::of(category, p, "fr");
        EXPECT_EQ(texts.groupLine, "Pizza + Boisson");
        ASSERT_EQ(texts.prices.size(), 1u);
        EXPECT_EQ(texts.prices[0].price, text);
        EXPECT_TRUE(texts.registersMenu);
        EXPECT_TRUE(texts.menuBorder);
    }
}

TEST(CategoryRowTexts, IngredientsAreJoinedWithCommas)
{
    Product p;
    p.ingredients = {"tomato", "mozzarella", "basil"};
    // The comma stands only between names, with none after the last.
    EXPECT_EQ(ingredientsLine(p), "tomato, mozzarella, basil");
}

} // namespace
} // namespace velmora::app
