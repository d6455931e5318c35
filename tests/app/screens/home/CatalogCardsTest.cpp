// SPDX-License-Identifier: MIT
// The menu card and the category cards on the demo shop, by touch.
#include "app/content/catalog/Product.h"
#include "app/screens/SceneNames.h"
#include "app/content/catalog/MenuRecord.h"
#include "app/shell/AppDriverCommands.h"
#include "engine/display/Text.h"
#include "engine/host/Driver.h"
#include "app/screens/catalog/CategoriesCardScene.h"
#include "app/screens/home/HomePage.h"
#include "engine/widgets/TableView.h"
#include "tests/app/screens/home/ShopScreens.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>

namespace velmora::test {
namespace {

namespace names = app::sceneNames;
namespace params = app::catalogParams;
using json = nlohmann::ordered_json;

class CatalogCards : public ShopScreens {
protected:
    // Starts from the home page. A failed assertion leaves only this helper, so the calling test
    // goes on.
    void openCategory(const std::string& id)
    {
        tap("homeMenuCardButton");
        advance(400);
        ASSERT_EQ(current(), names::menuCardScene);
        tap("categoryTitle-" + id);
        advance(400);
        ASSERT_EQ(current(), names::categoriesCardScene);
    }
    app::CategoriesCardScene& card()
    {
        return *dynamic_cast<app::CategoriesCardScene*>(scenes().scene(names::categoriesCardScene));
    }
};

TEST_F(CatalogCards, PizzaRowOpensThePizzaScreenWithTheCardsParameters)
{
    standIn(names::quantityPizzaScene);
    openCategory("pizzas");
    EXPECT_EQ(textOf("topBarTitle"), "Pizzas");
    EXPECT_FALSE(scenes().scene(names::menuCardScene)) << "a card removes the screen it came from";
    const auto& first = card().category()->products.front();
    tap("productTitle-" + first->id);
    tap("productTitle-" + first->id);
    advance(400);
    ASSERT_EQ(current(), names::quantityPizzaScene);
    EXPECT_EQ(entries(names::quantityPizzaScene), 1) << "two taps without the clock moving navigate once";
    const engine::Record entered = enteredWith(names::quantityPizzaScene);
    EXPECT_EQ(entered.text(params::title), "Pizzas");
    EXPECT_EQ(entered.number(params::index), 1);
    EXPECT_EQ(entered.number(params::lastIndex), 1);
    ASSERT_TRUE(entered.get<app::ProductPtr>(params::target));
    EXPECT_EQ((*entered.get<app::ProductPtr>(params::target))->id, first->id);
    EXPECT_FALSE(entered.has(params::categoriesId));
}

TEST_F(CatalogCards, APizzaOpensAtTheSizeAndPriceItsRowShows)
{
    openCategory("pizzas");
    const auto& first = card().category()->products.front();
    // If the size shown were the first variant, a screen that simply opened at the first size
    // would pass as well, and the test would prove nothing.
    ASSERT_NE(first->default_unit_list.value_or(""), first->variants.front().id)
        << "the demo's pizzas show another size than their first";
    const std::string unit = textOf("productUnit");
    std::string price = textOf("productPrice");
    // Blanks are taken out because the quantity screen writes its price without them; remove()
    // only moves the kept characters forward, and erase() cuts off the rest.
    price.erase(std::remove(price.begin(), price.end(), ' '), price.end());
    tap("productTitle-" + first->id);
    advance(400);
    ASSERT_EQ(current(), names::quantityPizzaScene);
    EXPECT_EQ(textOf("sizeSelectorText"), unit);
    EXPECT_EQ(textOf("linePrice"), price);
    EXPECT_EQ(textOf("lineTotal"), price) << "one pizza";
}

TEST_F(CatalogCards, MenuRowsRegisterTheirMenuAndOpenTheMenuScreen)
{
    standIn(names::quantityMenuScene);
    openCategory("menus");
    // Registration happens as the row is drawn, so a frame has to pass before the lookup.
    advance(20);
    const auto& menu = card().category()->products.front();
    ASSERT_TRUE(app().basket().menusOrder().find(menu->id)) << "drawing the row registers the menu";
    EXPECT_NE(textOf("productDetail-" + menu->id).find(" + "), std::string::npos);
    tap("productTitle-" + menu->id);
    advance(400);
    ASSERT_EQ(current(), names::quantityMenuScene);
    // For a menu, categoriesId carries the menu's own id; a pizza row leaves the key out.
    EXPECT_EQ(enteredWith(names::quantityMenuScene).text(params::categoriesId), menu->id);
}

TEST_F(CatalogCards, MenuRegistryHoldsItsOwnCopyUntilANewerCatalogLoadDrawsTheRow)
{
    app::BasketAccess& registry = app().basket();
    // Looks the record up anew and returns a copy, so each check sees the registry as it is at
    // that moment; lunch must be registered by then.
    const auto lunchRecord = [&registry] {
        return *registry.menusOrder().find("lunch");
    };
    const app::ProductPtr lunch = app().content().catalog().product("lunch");
    ASSERT_TRUE(lunch);
    registry.addToMenuOrderList("lunch", *lunch, 1);
    // Group 2 here is group_item[1] below, since groups are counted from 1.
    registry.menusOrder().select("lunch", 2, json{{"categoryData", {{"title", "Cola"}}}});
    // The same load number 1 as before leaves the record and its choice in place; number 2 further
    // down replaces the record, choice included.
    registry.addToMenuOrderList("lunch", *lunch, 1);
    EXPECT_TRUE(app::menuRecord::selection(lunchRecord(), 2))
        << "redrawing the row of the same load keeps the choices";
    EXPECT_TRUE(lunch->group_item[1].data->find("selected") == lunch->group_item[1].data->end())
        << "the catalog's record is not written into";

    app::Product repriced = *lunch;
    repriced.price = 15.5;
    registry.addToMenuOrderList("lunch", repriced, 2);
    EXPECT_EQ(lunchRecord()["price"], 15.5) << "a newer load replaces last week's menu";
    EXPECT_FALSE(app::menuRecord::selection(lunchRecord(), 2));
    registry.resetForOtherShop();
    EXPECT_TRUE(registry.menusOrder().empty());
}

TEST_F(CatalogCards, BasketButtonOpensTheViewerOnlyWithEntries)
{
    standIn(names::orderScene);
    openCategory("drinks");
    EXPECT_TRUE(shows("basketCover"));
    EXPECT_FALSE(shows("basketBadge")) << "an empty basket has no count";
    tap("basketButton");
    advance(400);
    EXPECT_EQ(current(), names::categoriesCardScene);

    addEntry("71");
    // The card is left and entered again, so the cover and the badge are checked on a card opened
    // with one entry in the basket.
    tap("backButton");
    advance(400);
    tap("categoryTitle-drinks");
    advance(400);
    EXPECT_FALSE(shows("basketCover"));
    EXPECT_EQ(textOf("basketBadgeCount"), "1");
    tap("basketButton");
    advance(400);
    ASSERT_EQ(current(), names::orderScene);
    const engine::Record entered = enteredWith(names::orderScene);
    EXPECT_EQ(entered.text(params::type), "viewer");
    EXPECT_EQ(entered.text(params::name), names::categoriesCardScene);
    EXPECT_EQ(entered.record(params::options).text(params::title), "Drinks");
}

TEST_F(CatalogCards, TwoColumnDrinksShowBothSizesWithTheirPrices)
{
    openCategory("drinks");
    // A drink with two sizes takes one row, not two, so the row count equals the product count.
    EXPECT_EQ(card().table()->numRows(), card().category()->products.size());
    EXPECT_TRUE(showsText("33 cl"));
    EXPECT_TRUE(showsText("2.50€"));
    EXPECT_TRUE(showsText("4.50€"));
}

// An ingredient list that does not fit its lines stopped on a comma or half a name ("..., Red").
TEST_F(CatalogCards, IngredientListsShowWholeOrEndOnAnEllipsis)
{
    openCategory("pizzas");
    int shown = 0;
    for (const auto& product : card().category()->products) {
        auto* detail = dynamic_cast<engine::Text*>(card().view().findById("productDetail-" + product->id));
        if (!detail)
            continue; // a row not drawn yet
        ++shown;
        std::string lines;
        for (const std::string& line : detail->lines())
            lines += line + " ";
        // The loop puts a blank after each line; the last one is dropped so that the joined lines
        // can match the text.
        lines.pop_back();
        EXPECT_EQ(lines, detail->text()) << "every word of the text is on its lines";
        const std::string whole = detail->text();
        // The ellipsis takes three bytes in UTF-8, hence the last three bytes; the size check
        // keeps the subtraction from wrapping. A cut list must still hold a comma, and an uncut
        // one no ellipsis at all.
        if (whole.size() >= 3 && whole.compare(whole.size() - 3, 3, "…") == 0)
            EXPECT_NE(whole.find(','), std::string::npos);
        else
            EXPECT_EQ(whole.find("…"), std::string::npos);
    }
    // Undrawn rows are skipped, so this keeps the test from passing on a loop that checked
    // nothing.
    EXPECT_GE(shown, 4);
}

TEST_F(CatalogCards, DriverReachesACategoryCardByItsIndex)
{
    std::ostringstream out;
    engine::Driver driver(out);
    app::registerAppDriverCommands(driver, engine());
    // The driver goes straight to the card, where index 5 is Drinks; back still leads to the menu
    // card, though this test did not pass through it.
    const json answer =
        driver.execute({{"cmd", "goto"}, {"scene", names::categoriesCardScene}, {"params", {{"index", 5}}}});
    ASSERT_EQ(answer["ok"], true) << answer.dump();
    advance(400);
    EXPECT_EQ(textOf("topBarTitle"), "Drinks") << "the category's own title";
    EXPECT_TRUE(shows("productTitle-cola"));
    tap("backButton");
    advance(400);
    EXPECT_EQ(current(), names::menuCardScene);
}

// Opening a category removed the menu card, so back has to create it again.
TEST_F(CatalogCards, BackLeadsToTheMenuCardThenHome)
{
    openCategory("salads");
    tap("backButton");
    advance(400);
    EXPECT_EQ(current(), names::menuCardScene);
    tap("backButton");
    advance(400);
    EXPECT_EQ(current(), app::HomePage::Name);
}

TEST_F(CatalogCards, ARowTouchedDuringTheSlideBackGoesNowhere)
{
    standIn(names::quantityPizzaScene);
    openCategory("pizzas");
    const auto& first = card().category()->products.front();
    tap("backButton");
    // After 50 ms the slide is still running, with the outgoing card there to be tapped.
    advance(50);
    ASSERT_TRUE(scenes().isTransitioning());
    tap("productTitle-" + first->id);
    advance(400);
    EXPECT_EQ(current(), names::menuCardScene);
    EXPECT_EQ(entries(names::quantityPizzaScene), 0) << "back was the navigation of this appearance";
}

} // namespace
} // namespace velmora::test
