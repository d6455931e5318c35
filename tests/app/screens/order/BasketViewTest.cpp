// SPDX-License-Identifier: MIT
// The basket view by touch on the demo shop: rows, quantities, removal, the delivery checks and the
// history mode.
#include "app/core/AppContext.h"
#include "app/core/Enumerations.h"
#include "app/core/EventPayloads.h"
#include "app/content/catalog/MenuRecord.h"
#include "app/screens/SceneNames.h"
#include "app/screens/account/MyAccountScene.h"
#include "app/screens/order/BasketView.h"
#include "app/screens/order/HourPicker.h"
#include "app/screens/order/OrderScene.h"
#include "engine/widgets/PickerWheel.h"
#include "tests/app/orders/OrderEdit.h"
#include "tests/app/screens/order/OrderScreens.h"

#include <gtest/gtest.h>

#include <optional>

namespace velmora::test {
namespace {

namespace names = app::sceneNames;
using json = nlohmann::ordered_json;

// Fills a basket through events, taps the order screen and reads the outcome back from the stage,
// the shared properties and the basket file on disk. Tests add their lines first and open the
// order scene afterwards, with an account loaded beforehand where the delivery checks need one.
// The delivery button settles the minimum, the area and the surcharge before the hour picker may
// open, and `DelvryArr` and `orderType` carry that decision on to the total and the confirmation.
// Tests that loop over cases go back to the home page between rounds, so the order scene is
// entered again for each.
class BasketViewTest : public OrderScreens {
protected:
    // Needs the order scene to exist with its basket view, since both pointers are dereferenced
    // directly.
    app::BasketView& view()
    {
        auto* scene = dynamic_cast<app::OrderScene*>(scenes().scene(names::orderScene));
        return *scene->basketView();
    }
    // An id that is not visible gives default bounds and does not stop the test, so a size or
    // position check is worth most beside a check that the same widget shows its text.
    engine::Bounds boundsOf(const std::string& id)
    {
        const auto found = engine().stage().findVisible(id);
        return found ? found->bounds : engine::Bounds{};
    }
    std::string text(const char* key) { return app().context().dataContext().getText(key); }
    // The latest entry is shown first, so product 21 at the second price becomes row 1 and product
    // 11 at the first price becomes row 2.
    void basketOf(double first, double second)
    {
        addLine("11", first, 1);
        addLine("21", second, 1);
        open(names::orderScene);
    }
};

TEST_F(BasketViewTest, DeletingOneOfTwoLeavesItsTotalAndDeletingTheLastGoesHome)
{
    basketOf(10, 4.5);
    EXPECT_EQ(textOf("orderTotal"), "14.50€");
    EXPECT_EQ(textOf("orderRowTitle1"), "Item 21 ");
    // Row 1 is product 21 at 4.50, which leaves 10.00 of the 14.50.
    tap("orderRowDelete1");
    advance(20);
    EXPECT_EQ(textOf("orderTotal"), "10.00€");
    EXPECT_EQ(basketFile()["data"]["total"], 10);
    // A surcharge is planted by hand so that emptying the basket has something to reset; without
    // it the last check would hold from the start.
    properties().DelvryArr = {"Yes", 2.5};
    // The line that is left has moved up from row 2, so the same id now deletes product 11.
    tap("orderRowDelete1");
    advance(20);
    EXPECT_EQ(textOf("messagePopupText1"), app().context().dataContext().getText("basketEmptiedMessage"));
    // The message is checked before the home page, because the change of screen needs its slide
    // time to finish.
    slide();
    EXPECT_EQ(current(), names::homePage);
    EXPECT_TRUE(handler().basket().empty());
    EXPECT_EQ(properties().DelvryArr.isDelv, "No") << "the next basket starts without the surcharge";
}

TEST_F(BasketViewTest, QuantitiesChangeTheLineAndTheTotalButNeverFallBelowOne)
{
    addLine("11", 2.5, 1);
    open(names::orderScene);
    // At quantity 1 the decrement is ignored: the row stays, and so does its total.
    tap("orderRowDecrement1");
    EXPECT_EQ(textOf("orderRowQty1"), "1");
    EXPECT_EQ(textOf("orderTotal"), "2.50€");
    // Two increments on top of the refused decrement give 1 + 2 = 3, and 3 x 2.50 = 7.50. A
    // decrement that had secretly counted would show up here as 2.
    tap("orderRowIncrement1");
    tap("orderRowIncrement1");
    EXPECT_EQ(textOf("orderRowQty1"), "3");
    EXPECT_EQ(textOf("orderRowTotal1"), "7.50€");
    EXPECT_EQ(textOf("orderTotal"), "7.50€");
    EXPECT_EQ(basketFile()["data"]["products"][0]["qty"], 3);
    EXPECT_DOUBLE_EQ(basketFile()["data"]["total"].get<double>(), 7.5);
}

// No account is loaded here, so the tap cannot go on to the hour picker. The chosen order type is
// still recorded before the account screen takes over.
TEST_F(BasketViewTest, TakeAwayWithoutAnAccountOpensTheAccountScreenInCreateMode)
{
    addLine("11", 2.5, 1);
    open(names::orderScene);
    tap("takeAwayButton");
    slide();
    EXPECT_EQ(current(), names::myAccountScene);
    EXPECT_EQ(enteredWith(names::myAccountScene).text("state"), app::myAccountDialogState::create);
    EXPECT_EQ(properties().orderType, app::orderDialogType::take);
}

TEST_F(BasketViewTest, DeliveryMinimumIsAcceptedWhenEqualAndRefusedOneCentBelow)
{
    withAccount("69001");
    // The minimum is 15: a total of 15.00 passes, and 14.99 is refused with 15 - 14.99 = 0.01
    // reported as missing. The minimum is written without decimals, the missing amount with two.
    for (const auto& [total, accepted] : {std::pair{15.0, true}, std::pair{14.99, false}}) {
        SCOPED_TRACE(total);
        // Without this the line of the first round would still count, and 15.00 + 14.99 would pass
        // the minimum in the round meant to fail.
        handler().cleanBasket();
        addLine("11", total, 1);
        open(names::orderScene);
        tap("deliveryButton");
        if (accepted) {
            EXPECT_FALSE(shows("deliveryPopup"));
            // The picker is waited for, while the absence of the popup is checked straight after
            // the tap.
            EXPECT_TRUE(runUntil([&] { return hourPickerShown(); }));
        } else {
            ASSERT_TRUE(shows("deliveryPopup"));
            EXPECT_EQ(textOf("deliveryPopupMessage"), text("DlvryMnm") + " 15€");
            EXPECT_EQ(textOf("deliveryPopupDetail"), text("DlvryMissing") + " 0.01€");
            tap("deliveryPopupBack");
            advance(20);
            EXPECT_FALSE(shows("deliveryPopup"));
            EXPECT_FALSE(hourPickerShown());
        }
        // The area of this postal code has no surcharge, so the flag stays "No" whether the
        // delivery was accepted or refused.
        EXPECT_EQ(properties().DelvryArr.isDelv, "No");
        open(names::homePage);
        slide();
    }
}

// A delivery that cannot be made says why and by how much, stays until the customer answers it,
// and each of its buttons is a way on.
TEST_F(BasketViewTest, ADeliveryProblemStaysUntilAnsweredAndEachButtonLeadsOn)
{
    // One row is one road out of the popup. At 12.50 the basket is 15 - 12.50 = 2.50 short; at 20
    // it is above the minimum, so only the postal code can be the reason for the refusal.
    // `orderType` is the value after the button: taking away switches it, while going back or
    // changing the postal code keeps the delivery already asked for.
    struct Row {
        const char* name;
        std::optional<std::string> postalCode; // no account when absent
        double total;
        std::string message;
        std::string detail;
        const char* button;
        const char* leadsTo; // a screen, or "hourPicker"
        const char* orderType;
    } rows[] = {
        {"below the minimum, no account yet: known before the account", std::nullopt, 12.5,
         text("DlvryMnm") + " 15€", text("DlvryMissing") + " 2.50€", "deliveryPopupTakeAway",
         names::myAccountScene, app::orderDialogType::take},
        {"below the minimum, to take away", "69001", 12.5, text("DlvryMnm") + " 15€",
         text("DlvryMissing") + " 2.50€", "deliveryPopupTakeAway", "hourPicker", app::orderDialogType::take},
        {"below the minimum, back to add more", "69001", 12.5, text("DlvryMnm") + " 15€",
         text("DlvryMissing") + " 2.50€", "deliveryPopupBack", names::orderScene,
         app::orderDialogType::deliver},
        {"outside the area, to change the postal code", "75011", 20, text("notInDeliveryArea"),
         text("notInDeliveryAreaCode") + " 75011", "deliveryPopupPostalCode", names::myAccountScene,
         app::orderDialogType::deliver},
        {"outside the area, to take away", "75011", 20, text("notInDeliveryArea"),
         text("notInDeliveryAreaCode") + " 75011", "deliveryPopupTakeAway", "hourPicker",
         app::orderDialogType::take},
        {"outside the area, back", "75011", 20, text("notInDeliveryArea"),
         text("notInDeliveryAreaCode") + " 75011", "deliveryPopupBack", names::orderScene,
         app::orderDialogType::deliver},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // The account data outlives a round, so it is marked as not loaded first. A row without a
        // postal code then runs without an account wherever it stands in the table.
        orders().myAccountData().personDataLoaded = false;
        if (row.postalCode)
            withAccount(*row.postalCode);
        handler().cleanBasket();
        addLine("11", row.total, 1);
        open(names::orderScene);
        tap("deliveryButton");
        // Long enough for a popup with a time limit to have gone; this one has to be there still,
        // with the order screen under it.
        advance(10000);
        ASSERT_TRUE(shows("deliveryPopup")) << "no time-out";
        EXPECT_EQ(current(), names::orderScene);
        EXPECT_EQ(textOf("deliveryPopupMessage"), row.message);
        EXPECT_EQ(textOf("deliveryPopupDetail"), row.detail);
        tap(row.button);
        slide();
        EXPECT_FALSE(shows("deliveryPopup"));
        // The picker opens over the order screen and is no screen of its own, so it is looked for
        // on the stage and not through `current()`. The comparison goes through `std::string`
        // because two `const char*` would compare addresses.
        if (std::string(row.leadsTo) == "hourPicker") {
            EXPECT_TRUE(runUntil([&] { return hourPickerShown(); }));
        } else {
            EXPECT_EQ(current(), row.leadsTo);
            EXPECT_FALSE(hourPickerShown());
        }
        EXPECT_EQ(properties().orderType, row.orderType);
        // None of these roads accepts a surcharge, so none may leave one behind.
        EXPECT_EQ(properties().DelvryArr.isDelv, "No");
        // The account is loaded in this row, yet the screen is entered in create mode, with the
        // postal code field named as the one to focus.
        if (std::string(row.button) == "deliveryPopupPostalCode") {
            const engine::Record params = enteredWith(names::myAccountScene);
            EXPECT_EQ(params.text("state"), app::myAccountDialogState::create);
            EXPECT_EQ(params.text(app::MyAccountScene::FocusParam), "accountPostalCode");
        }
        open(names::homePage);
        slide();
    }
}

TEST_F(BasketViewTest, CancellingTheSurchargeLeavesNoSurchargeAndAcceptingOpensThePicker)
{
    // This postal code lies in an area with an extra price of 2.5, and 10 + 6 = 16 clears the
    // minimum, so the surcharge is the only thing left to ask about.
    withAccount("69006");
    basketOf(10, 6);
    tap("deliveryButton");
    ASSERT_TRUE(shows("deliveryPopup"));
    EXPECT_EQ(textOf("deliveryPopupMessage"), app().context().dataContext().getText("DlvryExtra") + " 2.5€");
    // The surcharge is already noted while the question is open. Cancelling therefore has to take
    // back both the flag and the price, or the total would include a charge the customer refused.
    EXPECT_EQ(properties().DelvryArr.isDelv, "Yes");
    tap("deliveryPopupCancel");
    advance(20);
    EXPECT_EQ(current(), names::orderScene);
    EXPECT_EQ(properties().DelvryArr.isDelv, "No");
    EXPECT_DOUBLE_EQ(properties().DelvryArr.exPrice, 0);

    // Asking again after a refusal starts the same question anew, and accepting it brings the
    // price back.
    tap("deliveryButton");
    tap("deliveryPopupAccept");
    EXPECT_TRUE(runUntil([&] { return hourPickerShown(); }));
    EXPECT_DOUBLE_EQ(properties().DelvryArr.exPrice, 2.5);
}

TEST_F(BasketViewTest, AnAcceptedSurchargeIsInTheTotalAndTheOrderUntilTakeAway)
{
    withAccount("69006");
    basketOf(10, 6);
    // The surcharge line of the basket writes two decimals, unlike the popup, which writes "2.5€"
    // for the same price.
    const std::string surcharge = app().context().dataContext().getText("DlvryExtra") + " 2.50€";
    // Checks the total and the surcharge line together, so that one cannot change without the
    // other. `textOf` gives "<not shown>" for a text that is not on the stage.
    const auto charged = [&](const char* total, bool surcharged) {
        EXPECT_EQ(textOf("orderTotal"), total);
        EXPECT_EQ(textOf("orderSurcharge"), surcharged ? surcharge : "<not shown>");
    };
    charged("16.00€", false);
    tap("deliveryButton");
    tap("deliveryPopupCancel");
    advance(20);
    // The cancelled question leaves 10 + 6 = 16.00 as it was.
    charged("16.00€", false);

    tap("deliveryButton");
    tap("deliveryPopupAccept");
    ASSERT_TRUE(runUntil([&] { return hourPickerShown(); }));
    // 16.00 + 2.50 = 18.50 as soon as the surcharge is accepted, before any period is chosen.
    charged("18.50€", true);
    EXPECT_DOUBLE_EQ(basketFile()["data"]["total"].get<double>(), 18.5) << "the order record charges it too";
    // The picker needs its slide time to come in before its button is tapped, and again to leave
    // before the rows are tapped.
    advance(app::Properties::slideMenuTime + 20);
    tap("hourCancel");
    advance(app::Properties::slideMenuTime + 20);
    // Row 1 is product 21 at 6, so 18.50 + 6 = 24.50. Closing the picker without choosing keeps
    // the accepted surcharge.
    tap("orderRowIncrement1");
    charged("24.50€", true);

    // Choosing take-away drops the surcharge at once: 10 + 2 x 6 = 22.00, on the screen and in the
    // file alike.
    tap("takeAwayButton");
    charged("22.00€", false);
    EXPECT_DOUBLE_EQ(basketFile()["data"]["total"].get<double>(), 22);
}

TEST_F(BasketViewTest, AChosenPeriodLeadsToTheConfirmationWithTheSurchargeInTheOrder)
{
    withAccount("69006");
    // With a period already in the order, accepting the surcharge goes straight to the
    // confirmation and skips the picker. The test clock stands at 18:00, so 19:30 is still ahead.
    editOrder(handler(), [&](app::Order& order) { order.deliveryHour = "19:30 - 19:45"; });
    basketOf(10, 6);
    tap("deliveryButton");
    tap("deliveryPopupAccept");
    slide();
    EXPECT_EQ(current(), names::confirmOrderScene);
    EXPECT_EQ(textOf("confirmTotal"), "18.50€");
    EXPECT_DOUBLE_EQ(basketFile()["data"]["total"].get<double>(), 18.5);
}

TEST_F(BasketViewTest, LongDetailLinesWrapInsideTheirRowBelowItsTitleBand)
{
    // The title band of the row pictures: 34 of their 118 or 150 points, stretched with the row.
    const auto bandBottom = [this](const std::string& row, double pictureHeight) {
        const engine::Bounds bounds = boundsOf(row);
        // The band grows in proportion to the row: in a picture of 118 points, a row stretched to
        // 236 has its band end 34 x 236 / 118 = 68 points below its top.
        return bounds.y + 34 * bounds.height / pictureHeight;
    };
    const std::string longVariant = "Sparkling mineral water from the Alps, served chilled in a 75 cl bottle";
    // Added first, the drink ends up as row 2 with the 118 point picture; the pizza added after it
    // is row 1 with the 150 point one.
    addLine("11", 4, 1, {{"variantLabel", longVariant}});
    addLine("31", 12, 1,
            {{"profile", "pizza"},
             {"title", "Regina"},
             {"unit", "36 cm"},
             {"dough", "Thin and crispy"},
             {"removed_components",
              json::array({"-without ham", ", without olives", ", without mushrooms", "-suppléments: chorizo",
                           ", egg", ", extra mozzarella", ", rocket"})}});
    open(names::orderScene);
    EXPECT_EQ(textOf("orderRowLine2_1"), longVariant) << "whole, not cut";
    const engine::Bounds variant = boundsOf("orderRowLine2_1");
    // The text is compared whole above and its height here: together they show that it wraps,
    // where a cut or shrunken text would fail one of the two.
    EXPECT_GT(variant.height, 20) << "on more than one line";
    EXPECT_LE(variant.right(), boundsOf("orderRow2").right());
    EXPECT_GE(variant.y, bandBottom("orderRow2", 118));
    EXPECT_LE(variant.bottom(), boundsOf("orderRowQtyLabel2").y);

    // The entry that opens with "-suppléments:" starts the extras, and those after it belong to
    // them. The stored marks and the French word give way to the label of the interface language.
    EXPECT_EQ(textOf("orderRowLine1_2"), "Extra: chorizo, egg, extra mozzarella, rocket");
    EXPECT_GE(boundsOf("orderRowLine1_1").y, bandBottom("orderRow1", 150));
    for (int k = 1; k < 4; ++k)
        EXPECT_LE(boundsOf("orderRowLine1_" + std::to_string(k)).bottom(),
                  boundsOf("orderRowLine1_" + std::to_string(k + 1)).y + 0.5)
            << "line " << k;
    EXPECT_LE(boundsOf("orderRowLine1_4").bottom(), boundsOf("orderRowQtyLabel1").y);
}

TEST_F(BasketViewTest, AnAreaWithoutExtraPriceGivesNoPopup)
{
    withAccount("69001");
    // Different ways for an area to carry no extra price, from a plain zero to a missing key; each
    // has to open the picker without a question.
    struct Row {
        const char* name;
        json area;
    } rows[] = {{"zero", {{"cp", "69001"}, {"extraPrice", 0}}},
                {"empty text", {{"cp", "69001"}, {"extraPrice", ""}}},
                {"absent", {{"cp", "69001"}}}};
    // Added once for all rounds: the basket is kept while the test goes home and back. At 20 it
    // stays above the minimum of 15 written below.
    addLine("11", 20, 1);
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Written before the delivery button is tapped, because the delivery step reads this file.
        // Each round replaces the area of the one before.
        writeDeliveryArea({{"list", json::array({row.area})}, {"minimumOrderPrice", 15}});
        open(names::orderScene);
        tap("deliveryButton");
        EXPECT_FALSE(shows("deliveryPopup"));
        EXPECT_TRUE(runUntil([&] { return hourPickerShown(); }));
        EXPECT_EQ(properties().DelvryArr.isDelv, "No");
        open(names::homePage);
        slide();
    }
}

TEST_F(BasketViewTest, TheHourPickerOffersWhatHasNotStartedAndLeadsToTheConfirmation)
{
    withAccount("69001");
    addLine("11", 20, 1);
    open(names::orderScene);
    // Minutes are counted from 18:00 and split into hour and minute: 59 gives 18:59 and 60 gives
    // 19:00. A period is offered until it starts, so 19:00 - 19:15 is still first at 18:59 and
    // already gone at 19:00.
    for (const auto& [minute, first] : {std::pair{59, "19:00 - 19:15"}, std::pair{60, "19:15 - 19:30"}}) {
        SCOPED_TRACE(first);
        setClock(18 + minute / 60, minute % 60);
        tap("takeAwayButton");
        ASSERT_TRUE(runUntil([&] { return hourPickerShown(); }));
        advance(app::Properties::slideMenuTime + 20);
        EXPECT_EQ(view().hourPicker().wheel()->selectedText(0), first);
        // The rest of the screen is blocked while the picker is open, and cancelling has to
        // release it, or the next tap on the take-away button would do nothing.
        EXPECT_TRUE(properties().blockScreen);
        tap("hourCancel");
        advance(app::Properties::slideMenuTime + 20);
        EXPECT_FALSE(properties().blockScreen);
        EXPECT_FALSE(shows("hourWheel"));
    }

    // The clock still stands at 19:00 from the last round, so the first period offered, and the
    // one confirmed untouched, is 19:15 - 19:30.
    tap("takeAwayButton");
    ASSERT_TRUE(runUntil([&] { return hourPickerShown(); }));
    advance(app::Properties::slideMenuTime + 20);
    tap("hourConfirm");
    slide();
    EXPECT_EQ(current(), names::confirmOrderScene);
    EXPECT_EQ(handler().order().deliveryHour, "19:15 - 19:30");
    EXPECT_EQ(basketFile()["data"]["delivery_hour"], "19:15 - 19:30");
    EXPECT_EQ(textOf("confirmHourText"), "19:15 - 19:30") << "the stored period shows unchanged";
}

TEST_F(BasketViewTest, APastOrderIsReadOnlyAndOrderingItAgainMergesIt)
{
    addLine("11", 2.5, 2);
    const json own = linesJson(handler().basket());
    // The customer's own two colas are set aside while the past order is on screen; ordering again
    // brings them back and adds the old lines to them.
    app().basket().putBasketAside();
    handler().showPastOrder(app::orderJson::linesOf(json::parse(R"([
        {"type":"order","profile":"simple-product","product_id":"11","title":"Cola","variantLabel":"33 cl",
         "price":2.5,"qty":1,"total":2.5},
        {"type":"order","profile":"pizza","product_id":"31","title":"Regina","unit":"Large","dough":"Fine",
         "removed_components":["-olives","-suppléments: chorizo"],"price":12,"qty":1,"total":12},
        {"type":"panel"}])")));
    // The "history" option brings up the basket without its delete and take-away buttons.
    open(names::orderSceneHistory, {{"type", std::string("viewer")}, {"options", std::string("history")}});
    EXPECT_FALSE(shows("orderRowDelete1"));
    EXPECT_FALSE(shows("takeAwayButton"));
    // The leading mark is dropped and the first letter raised, so "-olives" reads "Olives". The
    // supplements get a line of their own.
    EXPECT_EQ(textOf("orderRowLine2_1"), "Olives");
    EXPECT_EQ(textOf("orderRowLine2_2"), "Extra: chorizo");
    // 2.50 + 12 = 14.50; the "panel" entry adds nothing.
    EXPECT_EQ(textOf("orderTotal"), "14.50€");

    tap("newOrderButton");
    slide();
    EXPECT_EQ(current(), names::orderScene);
    // Regina was added last and so comes first. The cola has 2 of its own and 1 from the past
    // order, and 3 x 2.50 + 12 = 19.50.
    EXPECT_EQ(textOf("orderRowTitle1"), "Regina ");
    EXPECT_EQ(textOf("orderRowQty2"), "3") << "the same product's quantities add up";
    EXPECT_EQ(textOf("orderTotal"), "19.50€");

    tap("backButton");
    slide();
    EXPECT_EQ(current(), names::orderSceneHistory);
    EXPECT_EQ(textOf("orderTotal"), "14.50€") << "the past order shows its own products again";
    tap("backButton");
    slide();
    EXPECT_EQ(current(), names::historyScene);
    (void)own;
}

TEST_F(BasketViewTest, OrderingAgainWhileAnOrderIsOpenChangesNothing)
{
    app().basket().putBasketAside();
    handler().showPastOrder(app::orderJson::linesOf(json::parse(
        R"([{"type":"order","profile":"simple-product","product_id":"11","title":"Cola","price":2.5,"qty":1,"total":2.5},{"type":"panel"}])")));
    // The stored status marks an order as under way, which is what makes the button refuse.
    setStatus(app::eventType::newOrder);
    open(names::orderSceneHistory, {{"type", std::string("viewer")}, {"options", std::string("history")}});
    tap("newOrderButton");
    EXPECT_EQ(errorShown(), app().context().dataContext().getText("otherOrderProcessed"));
    EXPECT_EQ(current(), names::orderSceneHistory);
    // The refusal comes before the past order is taken over, so no history basket is left to be
    // merged later.
    EXPECT_FALSE(handler().lastHistoryBasket());
}

TEST_F(BasketViewTest, BackFromACatalogScreenReturnsToItWithItsParameters)
{
    standIn(names::quantitySelectionScene);
    addLine("11", 2.5, 1);
    engine::Record card{{"title", std::string("Drinks")}, {"index", 2}};
    // "name" is the screen the back button returns to, and "options" are the parameters it is
    // given again. Without them the catalog would reopen without knowing which card it had shown.
    open(names::orderScene, {{"type", std::string("viewer")},
                             {"name", std::string(names::quantitySelectionScene)},
                             {"options", card}});
    tap("backButton");
    slide();
    EXPECT_EQ(current(), names::quantitySelectionScene);
    EXPECT_EQ(enteredWith(names::quantitySelectionScene).text("title"), "Drinks");
}

/// The basket view in each interface language.
class BasketRowsTest : public OrderScreens, public ::testing::WithParamInterface<const char*> {
protected:
    // Interface language and locale are set as a pair, so that no text or format falls back on
    // another language: "fr" goes with fr_FR, the other with en_GB.
    void adjust(app::AppContextSetup& setup) override
    {
        setup.device.uiLanguage = GetParam();
        setup.device.localeLanguage = std::string(GetParam()) == "fr" ? "fr_FR" : "en_GB";
    }
    std::string text(const char* key) { return app().context().dataContext().getText(key); }
};

TEST_P(BasketRowsTest, AMenuPizzaKeepsItsSizeDoughRemovalsAndSupplements)
{
    const app::Catalog& catalog = app().content().catalog();
    const app::ProductPtr menu = catalog.product("lunch");
    const app::ProductPtr regina = catalog.product("regina");
    ASSERT_TRUE(menu && regina);
    json record = app::menuRecord::of(*menu);
    // Stored in French in both runs. An entry with "-" opens a group and one with ", " continues
    // it: two removals, then two supplements.
    const std::vector<std::string> components{"-sans jambon", ", sans olives", "-suppléments: chorizo",
                                              ", oeuf"};
    app::menuRecord::select(
        record, 1,
        app::menuRecord::pizzaChoice(*regina, regina->variants[0], &regina->dough_variant[0], components));
    const std::string language = app().context().dataContext().Language();
    json line = app::menuRecord::menuLine(record, language, text("missingUnitText"));
    // Keeps only the slot that was filled, so the row describes the pizza alone.
    line["detailItems"] = json::array({line["detailItems"][0]});
    app::events::dispatch(engine().events(),
                          app::events::OnUpdateBasket{line, app::orderState::building, true});
    open(names::orderScene);

    // The colon as each language writes it, and no "(unit)" for a pizza whose size follows.
    const std::string colon = language == "fr" ? " : " : ": ";
    EXPECT_EQ(textOf("orderRowLine1_1"), app::menuRecord::slotTitle(record, 1, language) + colon +
                                             app::menuRecord::choiceName(record, 1));
    EXPECT_EQ(textOf("orderRowLine1_2"), app::menuRecord::choiceText(record, 1)) << "size and dough";
    // In words of the customer's language, whatever the stored marks.
    EXPECT_EQ(textOf("orderRowLine1_3"), "Sans jambon, sans olives");
    EXPECT_EQ(textOf("orderRowLine1_4"), text("extraIngredientsText") + "chorizo, oeuf");
    EXPECT_EQ(line["detailItems"][0]["removed_components"][2], "-suppléments: chorizo") << "stored as before";
}

// Runs each test of the suite once in English and once in French.
INSTANTIATE_TEST_SUITE_P(Languages, BasketRowsTest, ::testing::Values("en", "fr"));

} // namespace
} // namespace velmora::test
