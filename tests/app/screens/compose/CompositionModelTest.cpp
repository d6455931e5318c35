// SPDX-License-Identifier: MIT
// The lines the composition screens build: money in cents, the pizza's components list, the menu
// line from a registered menu.
#include "app/content/catalog/PriceText.h"
#include "app/screens/compose/BasketLines.h"
#include "app/content/catalog/MenuRecord.h"
#include "app/screens/compose/PizzaComposition.h"

#include <gmock/gmock.h>

namespace velmora::app {
namespace {

using json = nlohmann::ordered_json;

// Checks the values behind the composition screens without opening a screen: amounts rounded to
// cents, prices read from text, basket lines read back, a pizza's price and components, and a menu
// record turned into a line. The pizza built here feeds both the PizzaComposition tests and the
// menu test; its sizes (8 and 10) and doughs (+0 and +1.5) give each combination a different sum.
// Slot, size and dough positions count from 1, while the vectors behind them count from 0.
ProductPtr pizza()
{
    auto p = std::make_shared<Product>();
    p->id = "7";
    p->title = "Regina";
    p->detail_title = "Pizza Regina";
    p->variants = {{"s", "26 cm", 8.0, "Small"}, {"l", "36 cm", 10.0, "Large"}};
    p->dough_variant = {{"classic", "Classic", 0}, {"thin", "Thin", 1.5}};
    return p;
}

TEST(Money, ComputedAmountsAreStoredInCents)
{
    // Compared through dump() because the stored digits matter: 3 * 9.7 is 29.099999999999998 as a
    // double, and the basket must carry 29.1.
    EXPECT_EQ(json(roundToCents(3 * 9.7)).dump(), "29.1");
    EXPECT_EQ(json(roundToCents(0.1 + 0.2)).dump(), "0.3");
    // The double nearest to 1.005 lies just below it, so plain scaling by 100 and rounding would
    // give 1.
    EXPECT_EQ(roundToCents(1.005), 1.01);
    EXPECT_EQ(basketLines::amountText(9.7 - 9.7), "0€");
    // The sum leaves about 5.6e-17 rather than zero, so it has to count as nothing once rounded to
    // cents.
    EXPECT_EQ(basketLines::amountText(0.1 + 0.2 - 0.3), "0€") << "no \"0.00€\" for nothing";
    const json line = basketLines::simpleProductLine(Product{"9", "Water", {}, {}, {}, 9.7}, 1, "", 3);
    EXPECT_EQ(line["total"].dump(), "29.1");
}

TEST(BasketLines, ABasketFileOfAnotherShapeIsReadWithoutThrowing)
{
    // Members of other types than the composer writes, as a damaged or foreign basket file may hold.
    const std::vector<OrderLine> basket{
        json::parse(R"({"type":"order","product_id":12,"title":7,"qty":"2","total":"4"})"),
        json::parse(R"({"type":"order","product_id":"12","title":"Cola","qty":2,"total":4.5})"),
        json::parse(R"({"type":"panel"})")};
    // The panel entry is not counted, but the order with wrongly typed members still is.
    EXPECT_EQ(basketLines::entryCount(basket), 2u);
    // Title and id must both match: the first entry holds numbers there and its "2" is text, so
    // only the Cola entry counts. An empty title finds nothing, even beside a known id.
    EXPECT_EQ(basketLines::basketQuantityOf(basket, "Cola", "12"), 2);
    EXPECT_EQ(basketLines::basketQuantityOf(basket, "", "12"), 0);
    EXPECT_DOUBLE_EQ(basketLines::basketTotalOf(basket, "Cola"), 4.5);
    EXPECT_FALSE(basketLines::basketHolds(basket, "7"));
}

TEST(Money, SupplementPricesWrittenAsText)
{
    EXPECT_EQ(priceFromText("1.5"), 1.5);
    // Surrounding spaces are ignored and a comma reads as the decimal point, but a trailing euro
    // sign makes the whole text no price instead of giving 1.5.
    EXPECT_EQ(priceFromText(" 2,50 "), 2.5);
    EXPECT_EQ(priceFromText("free"), std::nullopt);
    EXPECT_EQ(priceFromText("1.5€"), std::nullopt);
    EXPECT_EQ(priceFromText(""), std::nullopt);
}

TEST(PizzaComposition, PriceIsSizeDoughAndSupplements)
{
    PizzaComposition composition(pizza());
    composition.setQuantity(1);
    EXPECT_EQ(composition.linePrice(), 8);
    composition.setDoughPosition(2);
    EXPECT_EQ(composition.linePrice(), 9.5);
    // The amount covers the whole list, not each supplement: 8 for the size + 1.5 dough + 1.5 =
    // 11, and a quantity of 2 makes 22.
    composition.setAdded({"Ham", "Olives"}, 1.5);
    composition.setQuantity(2);
    EXPECT_EQ(composition.lineTotal(), 22);
    composition.setSizePosition(2);
    const json line = composition.line("Tomato, ham");
    // The id is the product's "7" followed by the size position 2, so the same pizza in another
    // size is another basket line.
    EXPECT_EQ(line["product_id"], "72") << "dough and ingredients are not part of the identity";
    EXPECT_EQ(line["title"], "Pizza Regina");
    // The line's price is for one pizza, 10 + 1.5 + 1.5, whatever the quantity.
    EXPECT_EQ(line["price"], 13);
    EXPECT_EQ(line["dough"], "Thin");
    EXPECT_EQ(line["variantLabel"], "Large");
    EXPECT_EQ(PizzaComposition::doughPickerText(pizza()->dough_variant[1]), "Thin +1.5€");
    EXPECT_EQ(PizzaComposition::doughPickerText(pizza()->dough_variant[0]), "Classic");
}

TEST(PizzaComposition, ComponentsListReadsRemovalsThenSupplements)
{
    PizzaComposition composition(pizza());
    composition.setRemoved({"without Ham", "without Éclair"});
    composition.setAdded({"Extra Mozzarella", "Olives"}, 2);
    // Each group opens with "-" and its further entries with ", ", so the pieces can be joined as
    // they are. Lowercasing reaches ASCII letters only: "Ham" becomes "ham" while "Éclair" keeps
    // its capital.
    EXPECT_THAT(composition.components(),
                ::testing::ElementsAre("-without ham", ", without Éclair", "-suppléments: extra mozzarella",
                                       ", olives"));
    EXPECT_EQ(composition.removalText(), "-without ham, without Éclair");
    // Unlike the entry in components(), this text has no space after the colon.
    EXPECT_EQ(composition.supplementsText(), "-suppléments:extra mozzarella, olives");
    composition.setRemoved({});
    composition.setAdded({}, 0);
    EXPECT_TRUE(composition.components().empty());
    EXPECT_EQ(composition.removalText(), "");
}

TEST(MenuRecord, LineHoldsOneItemPerSlotAtTheMenusPrice)
{
    Product menu;
    menu.id = "lunch";
    menu.title = "Lunch menu";
    menu.price = 14.9;
    menu.group_item = {{"pizza", std::make_shared<const json>(json::parse(
                                     R"({"id": "pizzas", "title": {"en": "Pizza"}, "categories": []})"))},
                       {"drink", std::make_shared<const json>(json::parse(
                                     R"({"id": "drinks", "title": {"en": "Drink"}, "categories": []})"))}};
    json record = menuRecord::of(menu);
    EXPECT_FALSE(menuRecord::allSelected(record));
    // Held in a variable because the choice below takes a size and a dough from inside this
    // product, and each call of pizza() builds a new one.
    const ProductPtr regina = pizza();
    menuRecord::select(record, 1,
                       menuRecord::pizzaChoice(*regina, regina->variants[0], &regina->dough_variant[1],
                                               {"-without ham", "-suppléments: olives"}));
    EXPECT_FALSE(menuRecord::allSelected(record));
    Product cola;
    cola.id = "cola";
    cola.title = "Cola";
    menuRecord::select(record, 2,
                       menuRecord::productChoice(cola, json{{"id", "cola"}, {"unit", "33cl"}},
                                                 {"33cl", "33 cl", 2.5, "Can"}));
    ASSERT_TRUE(menuRecord::allSelected(record));

    const json line = menuRecord::menuLine(record, "en", "unit");
    EXPECT_EQ(line["profile"], "menu");
    // The menu's own price stands; the pizza's 8 + 1.5 and the drink's 2.5 are not added to it.
    EXPECT_EQ(line["price"], 14.9);
    EXPECT_EQ(line["qty"], 1);
    EXPECT_EQ(line["total"], 14.9);
    ASSERT_EQ(line["detailItems"].size(), 2u);
    const json& pizzaItem = line["detailItems"][0];
    EXPECT_EQ(pizzaItem["name"], "Regina");
    EXPECT_EQ(pizzaItem["type"], "Pizza");
    // The pizza item gets the unit text passed to menuLine, and its size goes into "specialAdd"
    // with the dough. The drink below keeps its variant's unit and puts the variant's title there.
    EXPECT_EQ(pizzaItem["unit"], "unit");
    EXPECT_EQ(pizzaItem["specialAdd"], "26 cm - Thin");
    EXPECT_EQ(pizzaItem["dough"], "Thin");
    EXPECT_EQ(pizzaItem["removed_components"], json::array({"-without ham", "-suppléments: olives"}));
    EXPECT_EQ(pizzaItem["variantId"], "s");
    const json& drinkItem = line["detailItems"][1];
    EXPECT_EQ(drinkItem["specialAdd"], "Can");
    EXPECT_EQ(drinkItem["unit"], "33 cl");
    // The pizza-only members are left out for a plain product, not written empty, so a reader has
    // to test for them.
    EXPECT_FALSE(drinkItem.contains("removed_components"));
    EXPECT_FALSE(drinkItem.contains("dough"));

    menuRecord::clearSelection(record, 2);
    EXPECT_FALSE(menuRecord::allSelected(record));
}

} // namespace
} // namespace velmora::app
