// SPDX-License-Identifier: MIT
// The pizza screen with its picker and ingredient dialogs, by touch.
#include "app/screens/compose/IngredientDialog.h"
#include "app/screens/compose/PizzaPicker.h"
#include "app/screens/compose/QuantityPizzaScene.h"
#include "app/ui/SlideButton.h"
#include "engine/display/Stage.h"
#include "engine/scene/SceneManager.h"
#include "engine/widgets/PickerWheel.h"
#include "engine/widgets/ScrollView.h"
#include "tests/app/screens/compose/ComposeFixture.h"

#include <gmock/gmock.h>

#include <algorithm>

namespace velmora::app::test {
namespace {

using json = nlohmann::ordered_json;

// Drives the pizza screen and its dialogs by touch, from the choice of size, dough and ingredients
// to the line put into the basket. The test pizza is passed as a screen parameter rather than
// taken from the catalog, so prices and counts are fixed here. Pickers and ingredient dialogs open
// over the screen: a picker slides and needs time to pass before the next touch, and an ingredient
// switch needs its switching time. Texts on the screen show a choice after it is confirmed, and
// the payload shows what was actually ordered.
class PizzaScreen : public ComposeFixture {
protected:
    /// Sizes at 8 and 10, doughs at +0 and +1.5, three ingredients, twelve supplements (one priced
    /// as text).
    ProductPtr testPizza()
    {
        auto p = std::make_shared<Product>();
        p->id = "7";
        p->title = "Regina";
        p->variants = {{"s", "26 cm", 8.0, "Small"}, {"l", "36 cm", 10.0, "Large"}};
        p->dough_variant = {{"classic", "Classic", 0}, {"thin", "Thin", 1.5}};
        p->ingredients = {"Tomato", "Ham", "Mushrooms"};
        // Twelve is two more than can be added at once, which leaves switches to find locked. The
        // second costs 0.5 so that a price mix-up changes the sum.
        for (int i = 1; i <= 12; ++i)
            p->ingredients_addables.push_back({i == 2 ? 0.5 : 1.0, "Topping " + std::to_string(i)});
        return p;
    }
    void openPizza()
    {
        engine::Record params{
            {"title", std::string("Pizzas")}, {"index", 1}, {"lastIndex", 1}, {"target", testPizza()}};
        open(QuantityPizzaScene::Name, params);
    }
    QuantityPizzaScene* screen()
    {
        return dynamic_cast<QuantityPizzaScene*>(engine.scenes().scene(QuantityPizzaScene::Name));
    }
    SlideButton* toggle(int n)
    {
        // Null when no ingredient dialog is open or the row does not exist. The ids are the same
        // in both dialogs, so the one that is open decides which list is meant.
        return dynamic_cast<SlideButton*>(screen()->view().findById("ingredientSwitch" + std::to_string(n)));
    }
    /// Scrolls the open dialog's list so that row n is in view, then touches its switch.
    void flip(int n)
    {
        auto* list = dynamic_cast<engine::ScrollView*>(screen()->view().findById("ingredientList"));
        ASSERT_NE(list, nullptr);
        // Rows are 48 high and row n is brought to third place: rows 1 to 3 need no scrolling, row
        // 10 scrolls by 7 * 48 = 336. A duration of 0 puts the row in place before the touch.
        list->scrollToPosition(std::nullopt, -48.0 * std::max(0, n - 3), 0);
        tap("ingredientSwitch" + std::to_string(n));
        // The switch must finish moving before the next touch or a check of its state.
        advance(SlideButton::SwitchTime + 20);
    }
};

TEST_F(PizzaScreen, OpensAtOnePizzaAndTheSecondDoughCostsItsSurcharge)
{
    openPizza();
    EXPECT_EQ(textOf("pizzaQty"), "1");
    EXPECT_EQ(textOf("linePrice"), "8.00€");
    EXPECT_EQ(textOf("lineTotal"), "8.00€");
    EXPECT_EQ(textOf("doughSelectorText"), "Classic");

    tap("doughSelector");
    advance(Properties::slideMenuTime + 20);
    ASSERT_TRUE(shows("pickerWheel"));
    EXPECT_TRUE(app->properties().blockScreen);
    // Column and row count from 0, so this is the second dough. Turning the wheel alone changes
    // nothing on the screen until it is confirmed.
    screen()->picker()->wheel()->selectRow(0, 1);
    EXPECT_EQ(screen()->picker()->wheel()->selectedText(0), "Thin +1.5€");
    tap("pickerConfirm");
    EXPECT_EQ(textOf("doughSelectorText"), "Thin +1.5€");
    EXPECT_EQ(textOf("linePrice"), "9.50€");
    EXPECT_EQ(textOf("lineTotal"), "9.50€");
    advance(Properties::slideMenuTime + 20);
    // The choice applies at once on confirming, but the screen stays blocked until the picker has
    // slid away; touching the plus button earlier would be lost.
    EXPECT_FALSE(app->properties().blockScreen);
    tap("pizzaPlus");
    EXPECT_EQ(textOf("lineTotal"), "19.00€");
}

TEST_F(PizzaScreen, MinusToZeroThenOrderGivesTheError)
{
    openPizza();
    tap("pizzaMinus");
    EXPECT_EQ(textOf("lineTotal"), "0€");
    // The quantity stops at 0: a second touch must not take it to -1.
    tap("pizzaMinus");
    EXPECT_EQ(textOf("pizzaQty"), "0");
    tap("orderButton");
    EXPECT_EQ(textOf("errorDialogMessage"), text("zeroQuantityMessage"));
    // Zero can be reached on the screen, so it is the order button that refuses it, and nothing
    // goes to the basket.
    EXPECT_TRUE(basket->payloads.empty());
}

TEST_F(PizzaScreen, DoubleTapOnOrderSendsOneLineAndNavigatesOnce)
{
    openPizza();
    tap("sizeSelector");
    advance(Properties::slideMenuTime + 20);
    screen()->picker()->wheel()->selectRow(0, 1);
    tap("pickerConfirm");
    advance(Properties::slideMenuTime + 20);
    tap("orderButton");
    tap("orderButton");
    // Checked before any time passes: the line is handed over during the first touch, and the
    // second finds the order already made.
    ASSERT_EQ(basket->payloads.size(), 1u);
    const json& line = basket->payloads[0]["basket"];
    // Product id "7" followed by size position 2.
    EXPECT_EQ(line["product_id"], "72");
    EXPECT_EQ(line["profile"], "pizza");
    EXPECT_EQ(line["price"], 10);
    EXPECT_EQ(line["unit"], "36 cm");
    EXPECT_EQ(line["dough"], "Classic");
    advance(400);
    EXPECT_EQ(current(), "categoriesCardScene");
    EXPECT_EQ(standInParams.size(), 1u);
}

TEST_F(PizzaScreen, OpenOrderRefusesWithOtherOrderProcessed)
{
    setOrderStatus(111);
    // The pizza opens at quantity 1, so the refusal cannot come from the check for zero.
    openPizza();
    tap("orderButton");
    EXPECT_EQ(textOf("errorDialogMessage"), text("otherOrderProcessed"));
    EXPECT_TRUE(basket->payloads.empty());
}

TEST_F(PizzaScreen, SupplementsRaiseThePriceAndTheEleventhIsLocked)
{
    openPizza();
    tap("addIngredientsButton");
    ASSERT_TRUE(shows("addComponentsDialog"));
    EXPECT_EQ(textOf("ingredientText2"), "Topping 2 + 0.5€");
    // Ten is the most that can be added; flip scrolls as it goes, since the later rows start out
    // of view.
    for (int n = 1; n <= 10; ++n)
        flip(n);
    ASSERT_NE(toggle(11), nullptr);
    // isActive() tells whether a switch can be touched, getState() whether it is on. At the limit,
    // only switches still off are locked; otherwise no supplement could be given back.
    EXPECT_FALSE(toggle(11)->isActive()) << "the eleventh supplement is locked";
    EXPECT_TRUE(toggle(3)->isActive()) << "an added one can still be switched off";
    flip(3);
    EXPECT_TRUE(toggle(11)->isActive());
    // Switching the third off left nine and freed the eleventh; switching it on again brings back
    // the full ten that the price below counts.
    flip(3);
    tap("ingredientOk");
    EXPECT_FALSE(shows("addComponentsDialog"));
    EXPECT_EQ(textOf("linePrice"), "17.50€") << "8 + nine at 1 + one at 0.5";
    tap("orderButton");
    ASSERT_EQ(basket->payloads.size(), 1u);
    const json& line = basket->payloads[0]["basket"];
    EXPECT_EQ(line["price"], 17.5);
    EXPECT_EQ(line["removed_components"][0], "-suppléments: topping 1");
    // One entry per supplement, with the "-suppléments: " label inside the first entry rather than
    // in one of its own.
    EXPECT_EQ(line["removed_components"].size(), 10u);
}

TEST_F(PizzaScreen, ThirdRemovalIsLockedAndTextsFollowTheLists)
{
    openPizza();
    tap("deleteIngredientsButton");
    ASSERT_TRUE(shows("removeComponentsDialog"));
    // The switches read the other way round here: on means the ingredient stays, so flipping one
    // off removes it.
    EXPECT_TRUE(toggle(1)->getState()) << "on while the ingredient stays on the pizza";
    flip(1);
    flip(2);
    // Two removals are the limit. As with supplements, the lock falls only on what would exceed
    // it.
    EXPECT_FALSE(toggle(3)->isActive()) << "a third ingredient cannot be removed";
    EXPECT_TRUE(toggle(1)->isActive()) << "a removed one can come back";
    tap("ingredientOk");
    EXPECT_EQ(textOf("removalText"), "Without tomato, without ham");
    EXPECT_EQ(textOf("linePrice"), "8.00€") << "removing costs nothing";

    tap("deleteIngredientsButton");
    // The dialog was closed in between, so its switches must be set from the pizza's removals, and
    // the lock worked out again.
    EXPECT_FALSE(toggle(1)->getState()) << "reopened, the removed ones show switched off";
    EXPECT_FALSE(toggle(3)->isActive());
}

TEST_F(PizzaScreen, EachIngredientDialogKeepsItsHeaderInTheBandAndItsSecondLineBelowIt)
{
    // A missing object is reported here and gives empty bounds, so the remaining checks still run.
    // ASSERT cannot be used because the lambda returns a value.
    const auto bounds = [this](const std::string& id) {
        const auto found = engine.stage().findVisible(id);
        EXPECT_TRUE(found) << id << " is not shown";
        return found ? found->bounds : engine::Bounds{};
    };
    openPizza();
    // Declared as std::string because the literals would otherwise be pointers, and neither the
    // comparison with == nor the appended suffixes would work as meant.
    for (const std::string dialog : {"addComponentsDialog", "removeComponentsDialog"}) {
        SCOPED_TRACE(dialog);
        tap(dialog == "addComponentsDialog" ? "addIngredientsButton" : "deleteIngredientsButton");
        // The panel picture's red band is its top 56 of 380 points.
        const engine::Bounds panel = bounds(dialog + "Panel");
        // Scaled with the panel's real height: drawn 380 high at y 0 the band ends at 56, drawn
        // 190 high at 28.
        const double bandBottom = panel.y + 56 * panel.height / 380;
        const engine::Bounds header = bounds(dialog + "Header");
        EXPECT_GE(header.y, panel.y);
        EXPECT_LE(header.bottom(), bandBottom);
        const engine::Bounds second = bounds(dialog + "Header2");
        EXPECT_GE(second.y, bandBottom + 1) << "clear of the band and its edge";
        EXPECT_LE(second.bottom(), bounds("ingredientList").y);
        tap("ingredientOk");
        advance(20);
    }
}

TEST_F(PizzaScreen, OkComesBackAfterASwitchTouchThatChangesNothing)
{
    openPizza();
    tap("deleteIngredientsButton");
    const auto found = engine.stage().findVisible("ingredientSwitch1");
    ASSERT_TRUE(found);
    const auto box = found->bounds;
    // Begins on the right half, leaves the 50-unit box, ends on the left half: nothing changes.
    engine.stage().touch(engine::TouchPhase::Began, box.center().x + 10, box.center().y);
    engine.stage().touch(engine::TouchPhase::Moved, box.center().x + 70, box.center().y);
    engine.stage().touch(engine::TouchPhase::Ended, box.center().x - 10, box.center().y);
    advance(SlideButton::SwitchTime + 20);
    EXPECT_TRUE(toggle(1)->getState());
    // OK is out of use while a switch is being touched, so it must return even when the touch ends
    // without a change of state.
    tap("ingredientOk");
    EXPECT_FALSE(shows("removeComponentsDialog")) << "OK works again";
}

TEST_F(PizzaScreen, DialogsGoWithTheirScreen)
{
    openPizza();
    tap("addIngredientsButton");
    ASSERT_TRUE(shows("addComponentsDialog"));
    // The dialog is left open on purpose, so only the removal of its screen can take it away.
    engine.scenes().gotoScene("categoriesCardScene");
    advance(20);
    EXPECT_FALSE(engine.scenes().scene(QuantityPizzaScene::Name));
    EXPECT_FALSE(shows("addComponentsDialog"));
}

TEST_F(PizzaScreen, DoughInformationListsEveryDoughAndScrollsPastFour)
{
    // One count on each side of the limit: up to four doughs fit without scrolling, and six do
    // not.
    for (const std::size_t doughs : {std::size_t{3}, std::size_t{6}}) {
        // ProductPtr points to a const product; casting that away is allowed because testPizza
        // created it non-const and this test holds its own instance.
        auto pizza = std::const_pointer_cast<Product>(testPizza());
        pizza->dough_variant.clear();
        basket->m_doughInfo = json::array();
        for (std::size_t i = 1; i <= doughs; ++i) {
            pizza->dough_variant.push_back({"d" + std::to_string(i), "Dough " + std::to_string(i), 0});
            // The descriptions come from the basket, not the product, and are listed in the same
            // order as the doughs. Both must be filled before the screen opens.
            basket->m_doughInfo.push_back({{"label", "About dough " + std::to_string(i)}});
        }
        open(QuantityPizzaScene::Name,
             {{"title", std::string("Pizzas")}, {"lastIndex", 1}, {"target", ProductPtr(pizza)}});
        tap("infoButton");
        auto* list = dynamic_cast<engine::ScrollView*>(screen()->view().findById("doughInfoList"));
        ASSERT_NE(list, nullptr);
        EXPECT_EQ(list->isVerticalScrollDisabled(), doughs <= 4) << doughs << " doughs";
        // The last row is looked up in the list's content rather than on the stage, because with
        // six doughs it can lie below the visible part.
        EXPECT_TRUE(list->content().findById("doughInfoName" + std::to_string(doughs)))
            << doughs << " doughs";
        tap("doughInfoClose");
        engine.scenes().removeScene(QuantityPizzaScene::Name);
    }
}

} // namespace
} // namespace velmora::app::test
