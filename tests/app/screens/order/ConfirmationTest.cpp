// SPDX-License-Identifier: MIT
// The confirmation screen by touch on the demo shop: the delivery check, the period checked again,
// and the two roads of a business shop and of a card-paying one.
#include "app/core/AppContext.h"
#include "app/core/Enumerations.h"
#include "app/screens/SceneNames.h"
#include "app/screens/order/ConfirmOrderScene.h"
#include "app/screens/order/HourPicker.h"
#include "engine/widgets/PickerWheel.h"
#include "engine/widgets/ScrollView.h"
#include "tests/app/orders/OrderEdit.h"
#include "tests/app/screens/order/OrderScreens.h"

#include <gtest/gtest.h>

namespace velmora::test {
namespace {

namespace names = app::sceneNames;
using json = nlohmann::ordered_json;

// Takes an order that is ready to confirm and follows what the order button does with it. The
// fixture loads an account in the delivery area and one line of 20.00; `confirmWith` then sets the
// order type and the period and only afterwards opens the screen. `subscription` decides whether
// the tap sends the order or goes on to payment, so it has to run before the tap. The results are
// read from the screen, the stored order status and the basket file.
class ConfirmationTest : public OrderScreens {
protected:
    void SetUp() override
    {
        OrderScreens::SetUp();
        // An ASSERT that fails in the base set-up only returns from that function, so this one has
        // to stop by itself before it touches an app that may not be there.
        if (HasFatalFailure())
            return;
        withAccount("69001");
        addLine("11", 20, 1);
    }
    app::ConfirmOrderScene& screen()
    {
        return *dynamic_cast<app::ConfirmOrderScene*>(scenes().scene(names::confirmOrderScene));
    }
    // Puts the order in the state the basket would leave it in, without going through the picker.
    // The mode and the period are set before the screen opens, so it shows them from the start.
    void confirmWith(const char* mode, const std::string& period)
    {
        properties().orderType = mode;
        editOrder(handler(), [&](app::Order& order) { order.deliveryHour = period; });
        open(names::confirmOrderScene);
    }
    // With "business" the order button sends the order at once; with "standard" it leads to the
    // payment screen.
    void subscription(const std::string& kind)
    {
        // The shop's own identifiers come with the start screen's fetch; they must not land after.
        ASSERT_TRUE(
            runUntil([&] { return !app().context().dataContext().stateFiles().stripeIdArr().empty(); }));
        app().context().dataContext().stateFiles().setStripeIdArr(
            {{"stripe_id", "acct_1"}, {"subscription", kind}});
    }
};

TEST_F(ConfirmationTest, ShowsTheAddressAndThePeriodAndDimsTheButtonOutsideTheArea)
{
    confirmWith(app::orderDialogType::deliver, "19:30 - 19:45");
    EXPECT_EQ(textOf("confirmAddressLine1"), "Dupont - Jean");
    EXPECT_EQ(textOf("confirmAddressLine3"), "69001 - Lyon");
    EXPECT_EQ(textOf("confirmHourText"), "19:30 - 19:45");
    EXPECT_TRUE(screen().orderButtonActive());

    // The address is changed behind the open screen, so the test leaves for the home page and
    // enters again to have the area checked with the new postal code.
    orders().myAccountData().personData.adressPostalCode = "75011";
    open(names::homePage);
    slide();
    confirmWith(app::orderDialogType::deliver, "19:30 - 19:45");
    EXPECT_FALSE(screen().orderButtonActive());
    // A dimmed button must not only look inactive: after the tap the status still says that there
    // is no order.
    tap("orderButton");
    advance(100);
    EXPECT_EQ(status(), app::eventType::noOrder);
}

TEST_F(ConfirmationTest, ShowsTheAmountToPayWithTheAcceptedSurcharge)
{
    const std::string surcharge = app().context().dataContext().getText("DlvryExtra") + " 2.50€";
    // Take-away keeps a default charge and costs the 20.00 of the line; the delivery with an
    // accepted 2.50 comes to 22.50.
    struct Row {
        const char* name;
        const char* mode;
        app::DeliveryCharge charge;
        const char* total;
        std::string surcharge;
    } rows[] = {{"take-away", app::orderDialogType::take, {}, "20.00€", "<not shown>"},
                {"delivery", app::orderDialogType::deliver, {"Yes", 2.5}, "22.50€", surcharge}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Set directly, as if the surcharge had been accepted in the basket, and before the screen
        // opens to add it up.
        properties().DelvryArr = row.charge;
        confirmWith(row.mode, "19:30 - 19:45");
        EXPECT_EQ(textOf("confirmAmountTitle"), app().context().dataContext().getText("confirmOrderAmount"));
        EXPECT_EQ(textOf("confirmTotal"), row.total);
        EXPECT_EQ(textOf("confirmSurcharge"), row.surcharge);
        open(names::homePage);
        slide();
    }
}

TEST_F(ConfirmationTest, ListsWhatIsOrderedInsideTheScreenAndScrollsALongOrder)
{
    // 2 x 4.50 = 9.00, and with the first line and the surcharge 20.00 + 9.00 + 2.50 = 31.50.
    addLine("22", 4.5, 2);
    properties().DelvryArr = {"Yes", 2.5};
    confirmWith(app::orderDialogType::deliver, "19:30 - 19:45");
    EXPECT_EQ(textOf("confirmLinesTitle"), app().context().dataContext().getText("confirmOrderLines"));
    // In the basket's order, the latest entry first.
    EXPECT_EQ(textOf("confirmLine1"), "2 x Item 22");
    EXPECT_EQ(textOf("confirmLineTotal1"), "9.00€");
    EXPECT_EQ(textOf("confirmLine2"), "1 x Item 11");
    EXPECT_EQ(textOf("confirmLineTotal2"), "20.00€");
    EXPECT_EQ(textOf("confirmSurcharge"), app().context().dataContext().getText("DlvryExtra") + " 2.50€");
    EXPECT_EQ(textOf("confirmTotal"), "31.50€");
    EXPECT_EQ(textOf("confirmHourText"), "19:30 - 19:45") << "two lines leave the period in sight";

    // Twelve more lines do not fit: they scroll between the top bar and the amount, which stay.
    for (int i = 0; i < 12; ++i)
        addLine("3" + std::to_string(i), 1, 1);
    open(names::homePage);
    slide();
    confirmWith(app::orderDialogType::deliver, "19:30 - 19:45");
    auto* list = dynamic_cast<engine::ScrollView*>(screen().view().findById("confirmScroll"));
    ASSERT_TRUE(list);
    EXPECT_FALSE(list->isVerticalScrollDisabled());
    for (const auto& object : engine().stage().visibleObjects()) {
        // Keeps the ids that begin with "confirm", and the order button. The visible part of each
        // has to lie within the 320 x 480 screen.
        if (object.id.rfind("confirm", 0) != 0 && object.id != "orderButton")
            continue;
        SCOPED_TRACE(object.id);
        const engine::Bounds& b = object.visibleBounds;
        EXPECT_TRUE(b.x >= 0 && b.y >= 0 && b.x + b.width <= 320 && b.y + b.height <= 480);
    }
    EXPECT_EQ(textOf("confirmLine14"), "1 x Item 11");
    EXPECT_EQ(textOf("confirmTotal"), "43.50€");
    EXPECT_TRUE(shows("orderButton"));
    EXPECT_FALSE(shows("confirmHourText")) << "below the fold until scrolled";
    // Only the list moves: the period comes into view, while the total stays where it was.
    list->scrollToPosition(std::nullopt, -300, 0);
    advance(100);
    EXPECT_EQ(textOf("confirmHourText"), "19:30 - 19:45");
    EXPECT_EQ(textOf("confirmTotal"), "43.50€");
}

TEST_F(ConfirmationTest, APeriodPassedWhileConfirmingIsClearedAndThePickerOpens)
{
    subscription("business");
    // At exactly 19:00 the period 19:00 - 19:15 has started and no longer counts, so the tap
    // clears it and the picker offers the next one, 19:15 - 19:30. Nothing is sent meanwhile.
    setClock(19, 0);
    confirmWith(app::orderDialogType::take, "19:00 - 19:15");
    tap("orderButton");
    ASSERT_TRUE(runUntil([&] { return hourPickerShown(); }));
    EXPECT_EQ(handler().order().deliveryHour, "");
    EXPECT_EQ(textOf("confirmHourText"), "");
    EXPECT_EQ(screen().hourPicker().wheel()->selectedText(0), "19:15 - 19:30");
    EXPECT_EQ(status(), app::eventType::noOrder);

    advance(app::Properties::slideMenuTime + 20);
    tap("hourConfirm");
    advance(app::Properties::slideMenuTime + 20);
    EXPECT_EQ(current(), names::confirmOrderScene);
    // A period picked on this screen is written with "h", whereas one already in the order when
    // the screen opens is shown as stored, with colons.
    EXPECT_EQ(textOf("confirmHourText"), "19h15 - 19h30");
}

TEST_F(ConfirmationTest, ABusinessShopSendsAtOnceAndLandsOnTheHomePage)
{
    subscription("business");
    confirmWith(app::orderDialogType::take, "19:00 - 19:15");
    tap("orderButton");
    // Waits for the page and the status together, so the test does not depend on which of them
    // changes first.
    ASSERT_TRUE(
        runUntil([&] { return current() == names::homePage && status() == app::eventType::newOrder; }));
    EXPECT_TRUE(showsText(app().context().dataContext().getText("validationmsg1")));
    EXPECT_TRUE(popupStaysInSight()) << "the notification to the shop covers nothing";
    EXPECT_EQ(basketFile()["event_type"], app::eventType::newOrder);
    EXPECT_EQ(basketFile()["delivery_type"], app::orderDialogType::take);
    // The account id is joined to the parts of the test clock without leading zeros: 2024, 3 and 7
    // give 202437, and 18 and 0 give 180.
    EXPECT_EQ(basketFile()["data"]["order_id"], "dupont75_202437_180");
}

TEST_F(ConfirmationTest, AnotherShopGoesToPayForOrderWithNothingSent)
{
    // The same order as for the business shop; the subscription alone sends it to the payment
    // screen with the status untouched.
    subscription("standard");
    confirmWith(app::orderDialogType::take, "19:00 - 19:15");
    tap("orderButton");
    ASSERT_TRUE(runUntil([&] { return current() == names::payForOrder; }))
        << current() << " " << errorShown();
    EXPECT_EQ(status(), app::eventType::noOrder);
    EXPECT_EQ(basketFile()["event_type"], "");
}

TEST_F(ConfirmationTest, TheAddressLinkOpensTheAccountScreenToEdit)
{
    confirmWith(app::orderDialogType::take, "19:00 - 19:15");
    tap("editAddressLink");
    slide();
    EXPECT_EQ(current(), names::myAccountScene);
    // An account is loaded here, so the screen opens to edit it, not to create one.
    EXPECT_EQ(enteredWith(names::myAccountScene).text("state"), app::myAccountDialogState::edit);
}

} // namespace
} // namespace velmora::test
