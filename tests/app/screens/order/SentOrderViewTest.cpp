// SPDX-License-Identifier: MIT
// The sent-order view by touch on the demo shop, per order status.
#include "app/core/AppContext.h"
#include "app/core/Enumerations.h"
#include "app/screens/SceneNames.h"
#include "app/screens/order/SentOrderView.h"
#include "app/ui/MessageInformPopup.h"
#include "tests/app/orders/OrderEdit.h"
#include "tests/app/screens/order/OrderScreens.h"

#include <gtest/gtest.h>

namespace velmora::test {
namespace {

namespace names = app::sceneNames;

// Drives the view of an already sent order by touch and follows what each answer does to the
// order, the basket and the history. The fixture signs in an account, fills the basket with two
// lines and stores a delivery hour. A test then sets the order status before it opens the order
// scene, because the status decides which title, message and buttons appear. Taps switch the scene
// with a slide, while the new status or the emptied basket can come later, so the tests wait for
// those with runUntil. Loops go back to the home page between rows so that the scene is entered
// again with the next status.
class SentOrderViewTest : public OrderScreens {
protected:
    void SetUp() override
    {
        OrderScreens::SetUp();
        // A failed ASSERT in the base SetUp leaves that function only. Without this check the
        // lines below would work on an app that may not have started.
        if (HasFatalFailure())
            return;
        withAccount("69001");
        // 10 and 4.5 add up to the 14.50€ that the tests expect when no surcharge applies.
        addLine("11", 10, 1);
        addLine("21", 4.5, 1);
        // Stored with a colon, the hour must show as "20h30" in the messages.
        editOrder(handler(), [&](app::Order& order) { order.deliveryHour = "20:30"; });
    }
    // Expected words come from the app's own texts, so the tables follow the language the app runs
    // in.
    std::string text(const char* key) { return app().context().dataContext().getText(key); }
};

TEST_F(SentOrderViewTest, EachStatusShowsItsTitleMessageAndButtons)
{
    // OK belongs to an accepted order alone, accept and refuse to a proposed period alone. The
    // status 999 is no known one and must show "error" in both places, without buttons.
    struct Row {
        int status;
        std::string title;
        std::string message;
        bool ok;
        bool acceptRefuse;
    } rows[] = {
        {app::eventType::newOrder, text("myOrderTitleComValide"),
         text("myOrderPart1ComValide") + " 20h30\n" + text("myOrderPart2ComValide"), false, false},
        {app::eventType::orderAccepted, text("myOrderTitleComConfirm"),
         text("myOrderPart1ComConfirm") + " 20h30", true, false},
        {app::eventType::otherPeriodProposed, text("myOrderTitleComOtherPeriod"),
         text("myOrderPart1ComOtherPeriod") + " 20h30", false, true},
        {app::eventType::otherPeriodAccepted, text("myOrderTitleComOtherPeriodValid"),
         text("myOrderPart1ComOtherPeriodValid") + " 20h30\n" + text("myOrderPart2ComOtherPeriodValid"),
         false, false},
        {999, "error", "error", false, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.status);
        setStatus(row.status);
        open(names::orderScene);
        EXPECT_EQ(textOf("topBarTitle"), row.title);
        EXPECT_EQ(textOf("sentOrderMessage"), row.message);
        EXPECT_EQ(shows("sentOrderOk"), row.ok);
        EXPECT_EQ(shows("acceptPeriodButton"), row.acceptRefuse);
        EXPECT_EQ(shows("refusePeriodButton"), row.acceptRefuse);
        // The lines of a sent order can no longer be deleted.
        EXPECT_FALSE(shows("orderRowDelete1"));
        EXPECT_EQ(textOf("orderTotal"), "14.50€");
        open(names::homePage);
        slide();
    }
}

TEST_F(SentOrderViewTest, TheTotalIsWhatTheOrderCharges)
{
    // The 2.50€ is what remains when the lines, 10 + 4.5, are taken from the stored total of 17.
    const std::string surcharge = text("DlvryExtra") + " 2.50€";
    struct Row {
        const char* name;
        json storedTotal;
        const char* total;
        std::string surcharge;
    } rows[] = {{"delivered with a surcharge", 17, "17.00€", surcharge},
                {"without a surcharge", 14.5, "14.50€", "<not shown>"},
                {"without a stored total", "", "14.50€", "<not shown>"}};
    setStatus(app::eventType::newOrder);
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // The surcharge in force is long gone: the app may have started again since the order left.
        properties().DelvryArr = {};
        editOrder(handler(), [&](app::Order& order) {
            // The empty string of the last row is no number and becomes an order without a total.
            // The view must then fall back on the sum of the lines, 14.50€, and show no surcharge.
            order.total = row.storedTotal.is_number() ? std::optional<double>(row.storedTotal.get<double>())
                                                      : std::nullopt;
        });
        open(names::orderScene);
        EXPECT_EQ(textOf("orderTotal"), row.total);
        EXPECT_EQ(textOf("orderSurcharge"), row.surcharge);
        open(names::homePage);
        slide();
    }
}

/// The same view with the interface in French, whose titles are the longest.
class FrenchSentOrderViewTest : public SentOrderViewTest {
protected:
    void adjust(app::AppContextSetup& setup) override
    {
        setup.device.uiLanguage = "fr";
        setup.device.localeLanguage = "fr_FR";
    }
    // An object that is not visible gives empty bounds instead of a failure.
    engine::Bounds boundsOf(const std::string& id)
    {
        const auto found = engine().stage().findVisible(id);
        return found ? found->bounds : engine::Bounds{};
    }
};

TEST_F(FrenchSentOrderViewTest, EveryTitleStaysClearOfTheBackButtonAndInTheBar)
{
    // Looked up anew at each use, because the scene is opened again for every status.
    const auto bar = [this] {
        return boundsOf("topBar");
    };
    for (const int status : {app::eventType::newOrder, app::eventType::orderAccepted,
                             app::eventType::otherPeriodProposed, app::eventType::otherPeriodAccepted}) {
        SCOPED_TRACE(status);
        setStatus(status);
        open(names::orderScene);
        const engine::Bounds title = boundsOf("topBarTitle");
        // With empty bounds the comparisons below would measure nothing, so the test stops here if
        // the title is not visible.
        ASSERT_FALSE(title.isEmpty());
        EXPECT_GE(title.x, boundsOf("backButton").right()) << textOf("topBarTitle");
        EXPECT_LE(title.right(), bar().right());
        EXPECT_GE(title.y, bar().y);
        EXPECT_LE(title.bottom(), bar().bottom());
        open(names::homePage);
        slide();
    }
}

// The buttons of a proposed period say what they do, in words that fit inside them, and a tap on
// the words is a tap on the button.
TEST_F(FrenchSentOrderViewTest, TheButtonsOfAProposedPeriodCarryTheirWords)
{
    setStatus(app::eventType::otherPeriodProposed);
    editOrder(handler(), [&](app::Order& order) { order.orderId = "dupont75_202437_180"; });
    open(names::orderScene);
    for (const auto& [button, words] :
         {std::pair{"acceptPeriodButton", "Accepter"}, std::pair{"refusePeriodButton", "Refuser"}}) {
        SCOPED_TRACE(button);
        // A button's words are an object of their own, named after the button with "Label" added.
        const std::string label = std::string(button) + "Label";
        EXPECT_EQ(textOf(label), words);
        const engine::Bounds inside = boundsOf(button);
        const engine::Bounds shown = boundsOf(label);
        EXPECT_GE(shown.x, inside.x);
        EXPECT_LE(shown.right(), inside.right());
        EXPECT_GE(shown.y, inside.y);
        EXPECT_LE(shown.bottom(), inside.bottom());
    }
    tap("acceptPeriodButtonLabel");
    slide();
    EXPECT_EQ(current(), names::homePage);
    EXPECT_TRUE(runUntil([&] { return status() == app::eventType::otherPeriodAccepted; }));
}

TEST_F(SentOrderViewTest, AcceptingSendsTheAcceptanceAndGoesHome)
{
    setStatus(app::eventType::otherPeriodProposed);
    editOrder(handler(), [&](app::Order& order) { order.orderId = "dupont75_202437_180"; });
    open(names::orderScene);
    tap("acceptPeriodButton");
    EXPECT_TRUE(natives().isNetworkActivityIndicatorShown()) << "the notification is on its way";
    EXPECT_TRUE(popupStaysInSight()) << "and covers nothing";
    EXPECT_EQ(current(), names::homePage);
    // The status changes later than the scene, so it needs its own wait.
    ASSERT_TRUE(runUntil([&] { return status() == app::eventType::otherPeriodAccepted; }));
    // Accepting leaves the order open, so the exchange must still be polling; refusing ends the
    // order with noOrder.
    EXPECT_TRUE(orders().exchange().isPolling());
}

TEST_F(SentOrderViewTest, ASecondTouchDuringTheSlideSendsNothing)
{
    // Straight on the button: the popup that opens over the view must not be what stops the second.
    const auto press = [this](const std::string& id) {
        const auto found = engine().stage().findVisible(id);
        // A failed ASSERT leaves only this lambda, and the checks after the call still run.
        ASSERT_TRUE(found) << id << " is not shown";
        const engine::Point centre = found->visibleBounds.center();
        // Began and Ended at the same point make one complete tap, handed to the button's own
        // handler without going through the stage.
        for (const engine::TouchPhase phase : {engine::TouchPhase::Began, engine::TouchPhase::Ended})
            found->object->touchHandler()({phase, centre.x, centre.y, centre.x, centre.y, 0, found->object});
    };
    for (const char* button : {"acceptPeriodButton", "refusePeriodButton"}) {
        SCOPED_TRACE(button);
        setStatus(app::eventType::otherPeriodProposed);
        open(names::orderScene);
        // The counter is declared before the subscription, so it outlives the handler that refers
        // to it. Both are local to the loop body, so the second button starts again from zero.
        int sent = 0;
        const engine::Subscription sending(engine().events(), app::events::showWaitingDialog,
                                           [&sent](const engine::Event&) { ++sent; });
        press(button);
        // Short enough for the second press to fall within the slide, while the old button is
        // still there to be found.
        advance(40);
        press(button);
        EXPECT_EQ(sent, 1) << "one message for the shop";
        slide();
        EXPECT_EQ(current(), names::homePage);
        // Accepting leads to otherPeriodAccepted and refusing to noOrder; waiting for the proposed
        // status to go away covers both.
        ASSERT_TRUE(runUntil([&] { return status() != app::eventType::otherPeriodProposed; }));
        // Lets the message popup run out its time so that it does not lie over the view of the
        // next button.
        advance(app::MessageInformPopup::Lifetime);
    }
}

TEST_F(SentOrderViewTest, RefusingCancelsTheOrderAndEmptiesTheBasket)
{
    setStatus(app::eventType::otherPeriodProposed);
    open(names::orderScene);
    tap("refusePeriodButton");
    slide();
    EXPECT_EQ(current(), names::homePage);
    ASSERT_TRUE(runUntil([&] { return handler().basket().empty(); }));
    EXPECT_EQ(status(), app::eventType::noOrder);
    EXPECT_TRUE(shows("homeOrderCover")) << "the rebuilt home page dims its order tile";
}

TEST_F(SentOrderViewTest, OkOfAnAnswerNeverDismissedEndsTheOrder)
{
    setStatus(app::eventType::orderAccepted);
    // A surcharge is in force beforehand, so that the "No" checked below shows a real reset.
    properties().DelvryArr = {"Yes", 2.5};
    open(names::orderScene);
    tap("sentOrderOk");
    ASSERT_TRUE(runUntil([&] { return current() == names::homePage; }));
    EXPECT_EQ(status(), app::eventType::noOrder);
    EXPECT_TRUE(handler().basket().empty());
    EXPECT_EQ(properties().DelvryArr.isDelv, "No") << "the next basket starts without the surcharge";
    // The ended order must be in the history exactly once. The result can be empty, so it is
    // checked before it is read.
    const auto history = orders().history().returnHistory();
    ASSERT_TRUE(history);
    EXPECT_EQ((*history)["list"].size(), 1u);
}

} // namespace
} // namespace velmora::test
