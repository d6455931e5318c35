// SPDX-License-Identifier: MIT
#include "app/content/catalog/Catalog.h"

#include "tests/app/content/catalog/FixtureShop.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

using velmora::app::Catalog;
using velmora::app::CategoryPtr;
using velmora::app::Product;
using velmora::test::FixtureShop;

namespace {

// Checks what an undamaged load puts into the catalog: category order and settings, texts in the
// chosen language, variants, doughs, supplements and menu slots. The fixture gives each test its
// own shop and catalog; a test that needs other files writes them first, then calls load(), which
// also expects a report without problems. Results are read through the ordered list or by id
// through the dictionaries, and both lead to the same records. The last tests load a second time
// into the same catalog to show what is kept and what is replaced.
std::vector<std::string> categoryIds(const Catalog& catalog)
{
    std::vector<std::string> ids;
    for (const CategoryPtr& category : catalog.CategoriesList())
        ids.push_back(category->id);
    return ids;
}

// Throws for an unknown id, because ASSERT macros cannot be used in a function that returns a
// value; the test framework turns the exception into a failure. The reference outlives the local
// pointer since the catalog holds the record too, so ask again after a new load instead of keeping
// it.
const Product& productOf(const Catalog& catalog, const std::string& id)
{
    const auto product = catalog.product(id);
    if (!product)
        throw std::runtime_error("no product " + id);
    return *product;
}

class CatalogTest : public ::testing::Test {
protected:
    // Files must be written before this call, as the catalog reads them here. It expects a
    // complete report, so tests that use it also prove that their own files cause no problem.
    void load(const std::string& language = "en")
    {
        const auto report = catalog.CategoriesLoad(shop.paths(), language);
        EXPECT_TRUE(report.isComplete()) << report.text();
    }

    FixtureShop shop;
    Catalog catalog;
};

TEST_F(CatalogTest, categoriesKeepTheShopsOrderWithTheirFileSettings)
{
    load();
    ASSERT_EQ(categoryIds(catalog), (std::vector<std::string>{"pizzas", "drinks", "desserts", "sides",
                                                              "salads", "menus", "gifts"}));

    // The last member is a count of products, not their ids.
    struct Row {
        std::string id, title, profile, variant, display;
        std::size_t products;
    };
    const std::vector<Row> rows = {
        {"pizzas", "Pizzas", "pizza", "list", "2-column", 2},
        {"drinks", "Drinks", "simple-product", "list", "1-column", 2},
        {"desserts", "Desserts", "simple-product", "single-price", "", 1},
        {"sides", "Sides", "simple-product", "detail-list", "", 1},
        {"salads", "Salads", "simple-product", "list_with_default_item", "", 1},
        {"menus", "Menus", "menu", "list_with_group_item", "", 1},
        {"gifts", "Gifts", "simple-product", "list", "", 1},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.id);
        const CategoryPtr category = catalog.category(row.id);
        ASSERT_TRUE(category);
        EXPECT_EQ(category->title, row.title);
        EXPECT_EQ(category->profile, row.profile);
        EXPECT_EQ(category->variant, row.variant);
        EXPECT_EQ(category->variant_list_display, row.display);
        EXPECT_EQ(category->products.size(), row.products);
        // Compares pointers, not contents: two equal copies of a product would fail here.
        for (const auto& product : category->products)
            EXPECT_EQ(catalog.product(product->id), product)
                << "the list and the dictionary share the record";
    }
    EXPECT_EQ(catalog.CategoriesList()[0]->products[0]->id, "12");
    EXPECT_EQ(catalog.CategoriesList()[0]->products[1]->id, "regina");
}

// There is no fallback to another language. What lacks a French text comes out as an empty title,
// as no value for an optional text, or, for an ingredient, is left out of the list.
TEST_F(CatalogTest, productTextsAreInTheAppsLanguage)
{
    load("fr");
    const Product& margherita = productOf(catalog, "12");
    EXPECT_EQ(margherita.title, "Margherita");
    EXPECT_EQ(margherita.detail_title, "Pizza Margherita");
    EXPECT_EQ(margherita.unit, "moyenne");
    EXPECT_EQ(margherita.subtitle, std::nullopt) << "the subtitle has no French member";
    EXPECT_EQ(margherita.variants[1].title, "Grande");
    EXPECT_EQ(margherita.dough_variant[2].label, "Bord fromage");
    EXPECT_EQ(margherita.ingredients, (std::vector<std::string>{"tomate", "mozzarella"}))
        << "an ingredient without a French name is left out";
    EXPECT_EQ(catalog.category("gifts")->title, "");
    EXPECT_EQ(productOf(catalog, "70").title, "");
    // A slot's data is the file's JSON as it stands, with its texts still listed by language, so
    // the test has to pick "fr" itself.
    EXPECT_EQ(productOf(catalog, "500").group_item[1].data->at("title").at("fr"), "Boisson ou dessert");
}

// A variant takes unit and price from its product one by one. In product 12, "xl" has neither and
// gets "medium" and 9; in "regina", "m" keeps its own 11.5 but takes the unit "medium".
TEST_F(CatalogTest, variantsTakeWhatTheyLackFromTheirProduct)
{
    load();
    struct Row {
        const char* name;
        std::string product;
        std::size_t variant;
        std::optional<std::string> id, unit;
        std::optional<double> price;
    };
    const std::vector<Row> rows = {
        {"own unit and price", "12", 0, "m", "medium 29 cm", 8},
        {"neither unit nor price", "12", 2, "xl", "medium", 9},
        {"own price only", "regina", 0, "m", "medium", 11.5},
        {"own unit only", "regina", 1, "l", "large", 11},
        {"product with both and variant with none", "30", 0, "can", "33 cl", 2.5},
        {"product without price", "40", 0, "slice", "one slice", 4.5},
        {"numeric variant id", "60", 1, "2", "large", 9},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const Product& product = productOf(catalog, row.product);
        // Ends the test before the index below can run past the variants.
        ASSERT_LT(row.variant, product.variants.size());
        const auto& variant = product.variants[row.variant];
        EXPECT_EQ(variant.id, row.id);
        EXPECT_EQ(variant.unit, row.unit);
        EXPECT_EQ(variant.price, row.price);
        // variantById() must return the address of the element inside the product, not a copy.
        // Every row has an id, so the dereference always has a value.
        EXPECT_EQ(product.variantById(*row.id), &variant);
    }
    // Product 31 has no variants, and none is made up for it; its price stays on the product
    // itself.
    EXPECT_TRUE(productOf(catalog, "31").variants.empty());
    EXPECT_EQ(productOf(catalog, "31").price, 1.2);
    EXPECT_EQ(productOf(catalog, "60").default_unit_list, "2");
    EXPECT_EQ(productOf(catalog, "40").default_unit_list, "slice");
    // Prices pass from product to variant but not back: the slice costs 4.5, while product 40
    // itself still has no price.
    EXPECT_EQ(productOf(catalog, "40").price, std::nullopt);
    EXPECT_EQ(productOf(catalog, "12").variantById("s"), nullptr);
}

// An absent add_price and one written as 0 both give 0, so the two cannot be told apart after the
// load.
TEST_F(CatalogTest, doughsCostNothingExtraUnlessTheShopSaysSo)
{
    load();
    const Product& margherita = productOf(catalog, "12");
    ASSERT_EQ(margherita.dough_variant.size(), 3u);
    EXPECT_EQ(margherita.dough_variant[0].add_price, 0) << "absent";
    EXPECT_EQ(margherita.dough_variant[1].add_price, 0) << "given as 0";
    EXPECT_EQ(margherita.dough_variant[2].add_price, 1.5);
    EXPECT_EQ(margherita.doughById("thin"), &margherita.dough_variant[1]);
    // An unknown dough gives a null pointer, which callers have to check before they use it.
    EXPECT_EQ(margherita.doughById("pan"), nullptr);
    EXPECT_TRUE(productOf(catalog, "30").dough_variant.empty());
}

// The checks go by index, so they fix the order in the file as well as the names and prices.
TEST_F(CatalogTest, ingredientsAndSupplementsKeepTheirOrder)
{
    load();
    const Product& margherita = productOf(catalog, "12");
    EXPECT_EQ(margherita.ingredients, (std::vector<std::string>{"tomato", "mozzarella", "basil"}));
    ASSERT_EQ(margherita.ingredients_addables.size(), 3u);
    EXPECT_EQ(margherita.ingredients_addables[0].name, "Olives");
    EXPECT_EQ(margherita.ingredients_addables[0].price, 1);
    EXPECT_EQ(margherita.ingredients_addables[1].price, 1.5);
    EXPECT_EQ(margherita.ingredients_addables[2].name, "Oregano");
    EXPECT_EQ(margherita.ingredients_addables[2].price, 0) << "a supplement without a price is free";
    EXPECT_TRUE(productOf(catalog, "regina").ingredients.empty());
}

TEST_F(CatalogTest, menuSlotsCarryTheirGroupFileWhole)
{
    load();
    const Product& menu = productOf(catalog, "500");
    ASSERT_EQ(menu.group_item.size(), 2u);
    EXPECT_EQ(menu.group_item[0].id, "pizzas");
    EXPECT_EQ(menu.group_item[1].id, "drink");

    // Reads the fixture's source file apart from the catalog, for an independent copy to compare
    // with.
    std::ifstream file(FixtureShop::fixtureData() / "500.drink.json");
    // ordered_json keeps members in file order, where plain json would sort them by name; only so
    // can the dumped texts show that the catalog kept the order.
    const auto onDisk = nlohmann::ordered_json::parse(file);
    ASSERT_TRUE(menu.group_item[1].data);
    EXPECT_EQ(menu.group_item[1].data->dump(), onDisk.dump()) << "member order is kept";
    EXPECT_EQ(menu.group_item[1].data->at("categories").size(), 2u);
}

// Three menus name the same two slots, and their slot files differ from those of menu 500 in one
// way each. 502 has exact copies and 501 has the pizzas slot in another layout, so these must
// share one record; the drink slot of 501 has its members in reverse order and must get a record
// of its own.
TEST_F(CatalogTest, menusShareOnlySlotFilesThatAreTheSame)
{
    shop.write("menus.json", R"({"profile": "menu", "variant_type": "list_with_group_item", "products": [
        {"id": 500, "title": {"en": "A"}, "group-items": ["pizzas", "drink"]},
        {"id": 501, "title": {"en": "B"}, "group-items": ["pizzas", "drink"]},
        {"id": 502, "title": {"en": "C"}, "group-items": ["pizzas", "drink"]}]})");
    const auto bytesOf = [](const char* name) {
        // Binary mode keeps the line ends as they are, so the copy really has the same bytes.
        std::ifstream file(FixtureShop::fixtureData() / name, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    };
    // Copies byte for byte, known as repeats before they are decoded.
    shop.write("502.pizzas.json", bytesOf("500.pizzas.json"));
    shop.write("502.drink.json", bytesOf("500.drink.json"));
    const auto read = [](const char* name) {
        std::ifstream file(FixtureShop::fixtureData() / name);
        return nlohmann::ordered_json::parse(file);
    };
    // The same slot written otherwise; and the same members in another order, which is another file.
    shop.write("501.pizzas.json", read("500.pizzas.json").dump(4));
    const nlohmann::ordered_json drink = read("500.drink.json");
    std::vector<std::string> keys;
    for (const auto& item : drink.items())
        keys.push_back(item.key());
    // Must be an ordered object: it appends each new member at the end, so walking the keys
    // backwards reverses the file's order.
    nlohmann::ordered_json reordered = nlohmann::ordered_json::object();
    for (auto key = keys.rbegin(); key != keys.rend(); ++key)
        reordered[*key] = drink[*key];
    // With fewer than two members the reversed file would be equal to the first, and the check for
    // separate records below would be wrong.
    ASSERT_NE(reordered.dump(), drink.dump());
    shop.write("501.drink.json", reordered.dump());
    load();

    const Product& first = productOf(catalog, "500");
    const Product& second = productOf(catalog, "501");
    const Product& copy = productOf(catalog, "502");
    ASSERT_EQ(first.group_item.size(), 2u);
    ASSERT_EQ(second.group_item.size(), 2u);
    ASSERT_EQ(copy.group_item.size(), 2u);
    // These compare the pointers, so they show that the record is shared and not just equal.
    EXPECT_EQ(first.group_item[0].data, second.group_item[0].data);
    EXPECT_EQ(first.group_item[0].data, copy.group_item[0].data);
    EXPECT_EQ(first.group_item[1].data, copy.group_item[1].data);
    EXPECT_NE(first.group_item[1].data, second.group_item[1].data);
    // Both versions keep their own member order, so neither menu was given the other's file.
    EXPECT_EQ(first.group_item[1].data->dump(), drink.dump());
    EXPECT_EQ(second.group_item[1].data->dump(), reordered.dump());
}

// The slot file is there and readable, so the null data comes from the kind of category alone. The
// slot itself stays in the list, and load() shows that nothing is reported for it.
TEST_F(CatalogTest, groupItemsOutsideMenuCategoriesHaveNoData)
{
    shop.write("50.dip.json", R"({"id": "dip"})");
    load();
    const Product& bread = productOf(catalog, "50");
    ASSERT_EQ(bread.group_item.size(), 1u);
    EXPECT_EQ(bread.group_item[0].id, "dip");
    EXPECT_EQ(bread.group_item[0].data, nullptr) << "a group file is read only in a menu category";
}

TEST_F(CatalogTest, aNewLoadFollowsTheLanguageAndTheFiles)
{
    load("en");
    // Holds on to the record of the first load, to check below that the dictionary still returns
    // this very object.
    const CategoryPtr oldDrinks = catalog.category("drinks");
    shop.write("categories.json",
               R"({"list": [{"id": "pizzas", "title": {"en": "Pizzas", "fr": "Les pizzas"}}]})");
    load("fr");
    EXPECT_EQ(categoryIds(catalog), (std::vector<std::string>{"pizzas"}));
    EXPECT_EQ(catalog.category("pizzas")->title, "Les pizzas");
    EXPECT_EQ(productOf(catalog, "12").unit, "moyenne");
    // Records of an earlier load of the same shop stay findable by id until a load replaces them.
    EXPECT_EQ(catalog.category("drinks"), oldDrinks);
    // Still the English title: drinks is no longer in categories.json, so the French load did not
    // read it again.
    EXPECT_EQ(productOf(catalog, "30").title, "Lemonade");
}

// Unlike a reload of the same shop, a load of another shop drops the earlier records, so products
// of shop 7 or any other cannot be found by an id that the new shop lacks.
TEST_F(CatalogTest, anotherShopStartsTheDictionariesAfresh)
{
    load();
    const auto other = shop.addShop("8");
    // The stream is a temporary that closes at the end of this statement, so the file is complete
    // before the load reads it.
    std::ofstream(other.dataFolder() / "categories.json")
        << R"({"list": [{"id": "sides", "title": {"en": "Sides"}}]})";
    const auto report = catalog.CategoriesLoad(other, "en");
    EXPECT_TRUE(report.isComplete()) << report.text();
    EXPECT_EQ(categoryIds(catalog), (std::vector<std::string>{"sides"}));
    EXPECT_EQ(catalog.category("pizzas"), nullptr);
    EXPECT_EQ(catalog.product("12"), nullptr);
    // Exact counts show that nothing of the first shop is left, beyond the two ids looked up
    // above.
    EXPECT_EQ(catalog.ProductsDictionary().size(), 1u);
    EXPECT_EQ(catalog.CategoriesDictionary().size(), 1u);
}

} // namespace
