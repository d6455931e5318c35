// SPDX-License-Identifier: MIT
// The demo shop's catalog as the customer sees it: its files loaded through the catalog, in French,
// each category and a product of each kind checked field by field.
#include "app/content/catalog/Catalog.h"

#include "tests/support/TestPaths.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace velmora::app {
namespace {

namespace fs = std::filesystem;

// Ties the demo data to fixed expected values, so a change to a demo file that alters a checked
// field has to be made here too. SetUp() copies the data into a temporary shop folder and loads
// it; the tests then only read the catalog. The first test goes through the whole category list in
// order, this helper giving the product ids to compare, and the second picks one product each for
// the different ways of pricing and composing an article.
std::vector<std::string> productIds(const Category& category)
{
    std::vector<std::string> ids;
    for (const ProductPtr& product : category.products)
        ids.push_back(product->id);
    return ids;
}

class DemoCatalog : public ::testing::Test {
protected:
    // Runs before each test. If the load is not complete, the ASSERT fails and the framework skips
    // the test body, which would otherwise work on a catalog with gaps.
    void SetUp() override
    {
        const ShopPaths shop(dir.path().toStdString(), "1001");
        // The recursive copy creates the target folder but not its missing parents, so the path
        // has to be made first.
        fs::create_directories(shop.dataFolder());
        fs::copy(test::sourceDir() / "demo" / "catalog" / "data", shop.dataFolder(),
                 fs::copy_options::recursive);
        const CatalogLoadReport report = catalog.CategoriesLoad(shop, "fr");
        ASSERT_TRUE(report.isComplete()) << report.text();
    }

    // Deletes its folder when the fixture ends; each test gets a new one and so starts from an
    // untouched copy.
    QTemporaryDir dir;
    Catalog catalog;
};

TEST_F(DemoCatalog, CategoriesFieldByField)
{
    // The rows stand in the order of the shop's list, and the product ids in the order within
    // their category; moving an entry in the demo files fails the test.
    struct Row {
        const char* id;
        const char* title;
        const char* profile;
        const char* variant;
        const char* display;
        std::vector<std::string> products;
    };
    const Row rows[] = {
        {"pizzas",
         "Pizzas",
         "pizza",
         "list_with_default_item",
         "1-column",
         {"margherita", "regina", "four-cheese", "vegetariana", "diavola", "calzone", "salmone"}},
        {"menus", "Menus", "menu", "list_with_group_item", "", {"lunch", "evening"}},
        {"starters",
         "Entrées",
         "product",
         "single-price",
         "",
         {"garlic-bread", "bruschetta", "mozzarella-sticks", "antipasti"}},
        {"salads", "Salades", "product", "detail-list", "", {"caesar", "caprese", "rocket-salad"}},
        {"drinks",
         "Boissons",
         "drink",
         "list",
         "2-column",
         {"cola", "lemonade", "iced-tea", "water", "orange-juice"}},
        {"desserts",
         "Desserts",
         "dessert",
         "list",
         "1-column",
         {"tiramisu", "panna-cotta", "nutella-pizza", "gelato"}},
    };
    const auto& list = catalog.CategoriesList();
    // Must stop the test on a mismatch, since the loop uses the list's index for rows and would
    // read past the array if the list were longer.
    ASSERT_EQ(list.size(), std::size(rows));
    for (std::size_t i = 0; i < list.size(); ++i) {
        const Row& row = rows[i];
        const Category& category = *list[i];
        SCOPED_TRACE(row.id);
        EXPECT_EQ(category.id, row.id);
        EXPECT_EQ(category.title, row.title);
        EXPECT_EQ(category.profile, row.profile);
        EXPECT_EQ(category.variant, row.variant);
        EXPECT_EQ(category.variant_list_display, row.display);
        EXPECT_EQ(productIds(category), row.products);
    }
}

TEST_F(DemoCatalog, AProductOfEachKindFieldByField)
{
    // The references stay valid through the test because the catalog keeps the records and no
    // other load follows.
    const Product& pizza = *catalog.product("margherita");
    EXPECT_EQ(pizza.title, "Margherita");
    EXPECT_EQ(pizza.detail_title, "Pizza Margherita");
    EXPECT_EQ(pizza.subtitle, "Tomate, mozzarella, basilic");
    EXPECT_EQ(pizza.unit, "30 cm");
    // The product's own price and unit stand beside those of its variants: 11.5 for 30 cm here,
    // while the small one has 9 for 26 cm.
    EXPECT_EQ(pizza.price, 11.5);
    EXPECT_EQ(pizza.default_unit_list, "m");
    ASSERT_EQ(pizza.variants.size(), 3u);
    EXPECT_EQ(pizza.variants[0].id, "s");
    EXPECT_EQ(pizza.variants[0].title, "Petite");
    EXPECT_EQ(pizza.variants[0].unit, "26 cm");
    EXPECT_EQ(pizza.variants[0].price, 9);
    EXPECT_EQ(pizza.variantById("l")->price, 14);
    ASSERT_EQ(pizza.dough_variant.size(), 4u);
    EXPECT_EQ(pizza.dough_variant[1].label, "Fine et croustillante");
    EXPECT_EQ(pizza.dough_variant[1].add_price, 0);
    EXPECT_EQ(pizza.doughById("gluten-free")->add_price, 2.5);
    EXPECT_EQ(pizza.ingredients, (std::vector<std::string>{"Sauce tomate", "Mozzarella", "Basilic"}));
    ASSERT_EQ(pizza.ingredients_addables.size(), 10u);
    // Index 4 of the ten supplements, so the check also depends on their order; the name shows
    // that characters outside ASCII come through as UTF-8.
    EXPECT_EQ(pizza.ingredients_addables[4].name, "Œuf");
    EXPECT_EQ(pizza.ingredients_addables[4].price, 1);

    const Product& drink = *catalog.product("cola");
    // A drink has no price of its own, only its variants have one, so code that shows a price must
    // allow for an empty value.
    EXPECT_EQ(drink.price, std::nullopt);
    ASSERT_EQ(drink.variants.size(), 2u);
    EXPECT_EQ(drink.variants[1].title, "Bouteille");
    // The unit is plain text and keeps its decimal comma, while the price below is a number.
    EXPECT_EQ(drink.variants[1].unit, "1,5 L");
    EXPECT_EQ(drink.variants[1].price, 4.5);

    const Product& starter = *catalog.product("garlic-bread");
    EXPECT_EQ(starter.title, "Pain à l'ail");
    EXPECT_EQ(starter.unit, "4 morceaux");
    EXPECT_EQ(starter.price, 4.5);
    // The opposite case to the drink: no variants, with unit and price on the product itself.
    EXPECT_TRUE(starter.variants.empty());

    const Product& menu = *catalog.product("lunch");
    EXPECT_EQ(menu.title, "Menu midi");
    EXPECT_EQ(menu.price, 14.9);
    // A menu has its own price and a list of slots. The file of a slot is named after the product
    // and the slot id, and its texts stay listed by language.
    ASSERT_EQ(menu.group_item.size(), 2u);
    EXPECT_EQ(menu.group_item[0].id, "pizza");
    ASSERT_TRUE(menu.group_item[0].data);
    EXPECT_EQ((*menu.group_item[0].data)["title"]["fr"], "Pizza"); // lunch.pizza.json, whole
    EXPECT_EQ(menu.group_item[1].id, "drink");
}

} // namespace
} // namespace velmora::app
