// SPDX-License-Identifier: MIT
// The menu screens by touch: slots filled through the product list, the category choice, the
// variant and pizza screens in menu mode, and the menu put into the basket.
#include "app/content/catalog/MenuChoices.h"
#include "app/content/catalog/MenuRecord.h"
#include "app/screens/compose/QuantityMenuScene.h"
#include "app/shell/AppDriverCommands.h"
#include "engine/host/Driver.h"
#include "engine/display/Stage.h"
#include "engine/scene/SceneManager.h"
#include "tests/app/screens/compose/ComposeFixture.h"

#include <gmock/gmock.h>

#include <sstream>

namespace velmora::app::test {
namespace {

using json = nlohmann::ordered_json;

// Drives the menu composition by touch, from the slots to the basket, and checks separately how a
// MenuChoice settles its variant. A menu's record lives in the basket's registry under the menu
// id: openMenu registers it, the choices made on the product, variant and pizza screens end up in
// its slots, and ordering turns it into one line. Screens change by a slide, so the helpers let it
// end before the next touch; touches placed back to back check that the second has no effect. An
// ASSERT in a helper leaves only that helper, and the calling test runs on.
class MenuScreen : public ComposeFixture {
protected:
    /// What the category card does when it draws the menu's row, then a touch on that row.
    void openMenu(const std::string& id)
    {
        // A record already registered under the id is kept, choices included; the test of removals
        // and supplements relies on this when it selects a pizza before opening the menu. Use
        // set() to start from a fresh record.
        basket->m_menus.add(id, menuRecord::of(*product(id)));
        engine::Record params = productParams("menus", id);
        params.set("categoriesId", id);
        open(QuantityMenuScene::Name, params);
    }
    QuantityMenuScene* screen()
    {
        // Null when the scene does not exist, so check current() before calling through it.
        return dynamic_cast<QuantityMenuScene*>(engine.scenes().scene(QuantityMenuScene::Name));
    }
    // The menu must be registered: the lookup's result is dereferenced unchecked, and the registry
    // is empty once a menu has been ordered. The reference points into the registry, so copy the
    // record before editing it.
    const json& menu(const std::string& id) { return *basket->m_menus.find(id); }
    /// Lets a navigation begun by a touch start and its slide end.
    void settle() { advance(Properties::slideScreenTime + 40); }
    void tapAndSettle(const std::string& id)
    {
        tap(id);
        settle();
    }
    /// From the menu screen: the slot's product list, then the product at that row.
    void fill(int slot, int row)
    {
        tapAndSettle("menuSlot" + std::to_string(slot));
        ASSERT_EQ(current(), QuantityMenuScene::ProductListName);
        tapAndSettle("menuProduct" + std::to_string(row));
    }
    // A pizza is not recorded from the list: its own screen opens, and the order button there
    // confirms the choice for the slot and returns to the menu.
    void fillPizza(int slot, int row)
    {
        fill(slot, row);
        ASSERT_EQ(current(), "quantityPizzaScene");
        tapAndSettle("orderButton");
        ASSERT_EQ(current(), QuantityMenuScene::Name);
    }
    void composeLunch()
    {
        openMenu("lunch");
        fillPizza(1, 1);
        fill(2, 2);
        ASSERT_EQ(current(), QuantityMenuScene::Name);
    }
};

TEST_F(MenuScreen, OrderButtonWaitsForEverySlotAndTheMenuGoesInOnce)
{
    openMenu("lunch");
    EXPECT_EQ(textOf("screenTitle"), "Menus");
    EXPECT_EQ(textOf("menuSlotTitle1"), "1 Pizza");
    EXPECT_EQ(textOf("menuSlotTitle2"), "1 Drink");
    EXPECT_FALSE(screen()->orderActive());

    // The second slot is filled first to show that the slots can be filled in any order.
    fill(2, 1);
    ASSERT_EQ(current(), QuantityMenuScene::Name);
    EXPECT_EQ(textOf("menuSlotChoice2"), "Cola");
    EXPECT_EQ(textOf("menuSlotVariant2"), "Can") << "the variant the reference names, without asking";
    EXPECT_FALSE(screen()->orderActive()) << "one slot is still empty";
    // The inactive button is touched all the same, and the slide time passes, so a late payload
    // would be noticed too.
    tap("orderButton");
    settle();
    EXPECT_TRUE(basket->payloads.empty());

    fillPizza(1, 1);
    EXPECT_EQ(textOf("menuSlotChoice1"), "Margherita");
    EXPECT_EQ(textOf("menuSlotVariant1"), "26 cm - Classic");
    EXPECT_TRUE(screen()->orderActive());

    // Both touches land before the slide to the next screen has ended, while the button is still
    // there.
    tap("orderButton");
    tap("orderButton");
    settle();
    ASSERT_EQ(basket->payloads.size(), 1u) << "a double tap puts the menu in once";
    EXPECT_EQ(basket->payloads[0]["menu"], true);
    const json& line = basket->payloads[0]["basket"];
    EXPECT_EQ(line["profile"], "menu");
    EXPECT_EQ(line["product_id"], "lunch");
    EXPECT_EQ(line["qty"], 1);
    EXPECT_EQ(line["total"].dump(), "14.9");
    ASSERT_EQ(line["detailItems"].size(), 2u);
    // A pizza has no unit of its own in a menu line, so the localized placeholder stands in and
    // the size is read from "specialAdd".
    EXPECT_EQ(line["detailItems"][0]["unit"], text("missingUnitText"));
    EXPECT_EQ(line["detailItems"][0]["specialAdd"], "26 cm - Classic");
    EXPECT_EQ(line["detailItems"][1]["name"], "Cola");
    EXPECT_EQ(line["detailItems"][1]["variantId"], "33cl");
    EXPECT_TRUE(basket->m_menus.empty()) << "the registry is emptied";
    EXPECT_EQ(current(), "categoriesCardScene");
    EXPECT_EQ(standInParams.back().number("index"), 2) << "back to the menus category";
}

// The second composeLunch registers the menu anew, since the first order emptied the registry. Two
// identical menus must stay two entries of quantity 1 rather than merge into one of quantity 2.
TEST_F(MenuScreen, OrderingTheSameMenuTwiceGivesTwoEntries)
{
    composeLunch();
    tapAndSettle("orderButton");
    composeLunch();
    tapAndSettle("orderButton");
    ASSERT_EQ(basket->payloads.size(), 2u);
    int menus = 0;
    for (const OrderLine& line : basket->m_basket)
        if (const json& entry = line.entry(); line.isMenu()) {
            ++menus;
            EXPECT_EQ(entry["qty"], 1);
            EXPECT_EQ(entry["total"].dump(), "14.9");
        }
    EXPECT_EQ(menus, 2);
}

TEST_F(MenuScreen, DeletingAChoiceDeactivatesTheOrderAndDoesNotOpenTheSlot)
{
    composeLunch();
    ASSERT_TRUE(screen()->orderActive());
    tap("menuSlotDelete2");
    // A few milliseconds are enough for the screen to redraw without the choice; the longer wait
    // below gives a navigation begun by the same touch time to show.
    advance(5);
    EXPECT_FALSE(screen()->orderActive());
    EXPECT_FALSE(shows("menuSlotChoice2"));
    settle();
    EXPECT_EQ(current(), QuantityMenuScene::Name) << "the deleting touch opened nothing";
    EXPECT_EQ(menuRecord::selection(menu("lunch"), 2), nullptr);
    EXPECT_NE(menuRecord::selection(menu("lunch"), 1), nullptr);
}

TEST_F(MenuScreen, AnotherOrderInProgressKeepsTheChoicesAndSendsNothing)
{
    composeLunch();
    // Set only after composing, so the refusal meets a complete menu and the order status is the
    // one thing that can stop it.
    setOrderStatus(2);
    tapAndSettle("orderButton");
    EXPECT_TRUE(basket->payloads.empty());
    EXPECT_TRUE(errorDialog->isVisible());
    EXPECT_EQ(current(), QuantityMenuScene::Name);
    // A refused order leaves the registry as it was, unlike a successful one, so the customer can
    // try again without choosing anew.
    EXPECT_TRUE(menuRecord::allSelected(menu("lunch")));
}

TEST_F(MenuScreen, BackClearsTheChoices)
{
    composeLunch();
    tapAndSettle("backButton");
    EXPECT_EQ(current(), "categoriesCardScene");
    // The record itself stays registered, or menu() would have nothing to dereference; only its
    // two selections are gone.
    EXPECT_FALSE(menuRecord::selection(menu("lunch"), 1));
    EXPECT_FALSE(menuRecord::selection(menu("lunch"), 2));
}

TEST_F(MenuScreen, SlotWithTwoCategoriesAsksWhichFirst)
{
    openMenu("evening");
    // With two categories the slot opens a dialog over the menu screen instead of navigating, so a
    // short wait is enough.
    tap("menuSlot3");
    advance(5);
    ASSERT_TRUE(shows("dialogSelectCategory"));
    EXPECT_EQ(textOf("selectCategoryTitle"), text("selectCategory"));
    EXPECT_EQ(textOf("selectCategoryText1"), "Desserts") << "the catalog category's title";
    EXPECT_EQ(textOf("selectCategoryText2"), "Drinks");

    tap("selectCategoryBack");
    advance(5);
    EXPECT_FALSE(shows("dialogSelectCategory"));
    // Closing the dialog without a choice must lift the block on the rows, otherwise the second
    // touch on the slot would do nothing.
    EXPECT_FALSE(screen()->rowTouchBlocked()) << "the screen stays usable";
    tap("menuSlot3");
    advance(5);
    tapAndSettle("selectCategoryText1");
    ASSERT_EQ(current(), QuantityMenuScene::ProductListName);
    EXPECT_EQ(textOf("menuProductTitle1"), "1 Tiramisu");
    EXPECT_EQ(textOf("menuProductUnit3"), "2 scoops");
    tapAndSettle("menuProduct3");
    ASSERT_EQ(current(), QuantityMenuScene::Name);
    EXPECT_EQ(textOf("menuSlotChoice3"), "Gelato");
    // The list row shows the variant's unit, "2 scoops", while the filled slot shows its title.
    EXPECT_EQ(textOf("menuSlotVariant3"), "Two scoops") << "the variant's title";
}

TEST_F(MenuScreen, CategoryChoiceGoesWithItsScreen)
{
    openMenu("evening");
    tap("menuSlot3");
    advance(5);
    ASSERT_TRUE(shows("dialogSelectCategory"));
    // Leaves by code rather than by touch, so the dialog is still open when its screen goes away
    // and nothing but the screen's removal can take it down.
    engine.scenes().gotoScene("categoriesCardScene");
    advance(20);
    EXPECT_FALSE(engine.scenes().scene(QuantityMenuScene::Name));
    EXPECT_FALSE(shows("dialogSelectCategory"));
}

TEST_F(MenuScreen, ProductWithSeveralVariantsAndNoNamedUnitAsksWhichVariant)
{
    openMenu("lunch");
    // A drink slot that leaves the size to the customer.
    json lunch = menu("lunch");
    // Index 1 is slot 2. The reference names only the product and no unit, so the water's several
    // variants all remain possible.
    lunch["group_item"][1]["data"]["categories"][0]["products"] = json::array({{{"id", "water"}}});
    // The record is replaced while the menu screen is already open; the product list opened from
    // the slot must take its products from the registry as it is now.
    basket->m_menus.set("lunch", lunch);
    fill(2, 1);
    ASSERT_EQ(current(), "quantitySelectionScene");
    EXPECT_FALSE(shows("orderButton")) << "menu mode";
    // The first touch on a row already makes the choice, without a confirm button; the second,
    // before the slide ends, must not disturb it.
    tap("variantRow2");
    tap("variantRow2");
    settle();
    ASSERT_EQ(current(), QuantityMenuScene::Name);
    EXPECT_EQ(textOf("menuSlotChoice2"), "Mineral water");
    EXPECT_EQ(menuRecord::selection(menu("lunch"), 2)->at("selectedVariant")["unit"], "1.5 L");
    EXPECT_EQ(menuRecord::selection(menu("lunch"), 2)->at("selectedVariant")["price"], 3);
}

TEST_F(MenuScreen, PizzaSlotShowsItsRemovalsAndSupplementsAsTheyRead)
{
    // Each row pairs the components as recorded with the text the slot shows. The leading "-" is
    // dropped, each group starts with a capital and ends with a space, and "suppléments" reads
    // "Extra": "-sans ham" followed by "-suppléments: egg" gives "Sans ham Extra: egg ".
    struct Row {
        const char* name;
        std::vector<std::string> components;
        const char* shown;
    } rows[] = {{"two removals", {"-sans ham", ", sans egg"}, "Sans ham, sans egg "},
                {"a removal and a supplement", {"-sans ham", "-suppléments: egg"}, "Sans ham Extra: egg "},
                {"supplements only", {"-suppléments: egg", ", ham"}, "Extra: egg, ham "}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Overwrites the record of the previous round, so its pizza cannot carry over.
        basket->m_menus.set("lunch", menuRecord::of(*product("lunch")));
        basket->m_menus.select("lunch", 1,
                               menuRecord::pizzaChoice(*product("regina"), product("regina")->variants[0],
                                                       &product("regina")->dough_variant[0], row.components));
        openMenu("lunch");
        EXPECT_EQ(textOf("menuSlotRemoved1"), row.shown);
        // Removes the screen so that the next round opens it with the new choice.
        engine.scenes().removeScene(QuantityMenuScene::Name);
    }
}

TEST_F(MenuScreen, BackFromTheProductListKeepsTheSlot)
{
    openMenu("lunch");
    fill(2, 1);
    tapAndSettle("menuSlot2");
    ASSERT_EQ(current(), QuantityMenuScene::ProductListName);
    EXPECT_FALSE(shows("basketButton"));
    // Back has two meanings: from the product list it returns with the slot's choice intact, from
    // the menu screen it clears the choices.
    tapAndSettle("backButton");
    ASSERT_EQ(current(), QuantityMenuScene::Name);
    EXPECT_EQ(textOf("menuSlotChoice2"), "Cola");
}

TEST_F(MenuScreen, DriverGoesToAScreenWithParametersNamingTheProductById)
{
    std::ostringstream out;
    engine::Driver driver(out);
    registerAppDriverCommands(driver, engine);
    // The driver goes straight to the menu screen, past the step where openMenu would register the
    // record, so it has to be there beforehand.
    basket->m_menus.set("lunch", menuRecord::of(*product("lunch")));
    const json answer = driver.execute(
        {{"cmd", "goto"},
         {"scene", "quantityMenuScene"},
         {"params", {{"title", "Menus"}, {"lastIndex", 2}, {"target", "lunch"}, {"categoriesId", "lunch"}}}});
    EXPECT_EQ(answer["ok"], true) << answer.dump();
    advance(20);
    EXPECT_EQ(current(), QuantityMenuScene::Name);
    EXPECT_EQ(textOf("menuSlotTitle2"), "1 Drink");
    // The text id has been turned into the catalog's product: the comparison is by pointer, so an
    // equal copy would not pass.
    EXPECT_EQ(screen()->parameters().value<ProductPtr>("target"), product("lunch"));

    // A parameter holding an array is answered with "ok" false instead of being passed on.
    const json refused =
        driver.execute({{"cmd", "goto"}, {"scene", "menuCardScene"}, {"params", {{"a", {1}}}}});
    EXPECT_EQ(refused["ok"], false);
}

TEST(MenuChoice, VariantRecordedAtOnce)
{
    auto product = std::make_shared<Product>();
    product->id = "9";
    product->title = "Water";
    product->unit = "bottle";
    product->price = 2;
    const Variant small{"s", "33 cl", 1.5, {}};
    const Variant large{"l", "1.5 L", 3, {}};
    struct Case {
        const char* name;
        std::vector<Variant> productVariants;
        std::vector<Variant> matching;
        bool namesUnit;
        bool asks;
        std::string unit;
    };
    // The choice is put to the customer only when no unit is named and several variants exist.
    // Otherwise the first matching variant is taken, then the product's first one, then the
    // product itself: a named unit that matches nothing gives "33 cl", and no variants at all
    // gives "bottle". The unit of the asking row is not compared.
    const Case cases[] = {
        {"named unit", {small, large}, {large}, true, false, "1.5 L"},
        {"named unit matching none", {small, large}, {}, true, false, "33 cl"},
        {"one variant", {small}, {small}, false, false, "33 cl"},
        {"several variants", {small, large}, {small, large}, false, true, "33 cl"},
        {"no variants", {}, {}, false, false, "bottle"},
    };
    for (const Case& c : cases) {
        // The choices share this product, so its variants must be set before each choice is built.
        product->variants = c.productVariants;
        MenuChoice choice{json::object(), product, c.matching, c.namesUnit};
        EXPECT_EQ(choice.needsVariantChoice(), c.asks) << c.name;
        if (!c.asks) {
            EXPECT_EQ(choice.immediateVariant().unit, c.unit) << c.name;
        }
    }
    product->variants = {};
    // Without variants the product stands in for one, lending its own id, title and price as well
    // as the unit checked above.
    const Variant own = MenuChoice{json::object(), product, {}, false}.immediateVariant();
    EXPECT_EQ(own.id, "9");
    EXPECT_EQ(own.price, 2);
    EXPECT_EQ(own.title, "Water");
}

} // namespace
} // namespace velmora::app::test
