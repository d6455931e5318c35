// SPDX-License-Identifier: MIT
// The pay-for-order and card payment screens by touch, over the real peers, the demo shop and the
// built payment sandbox.
#include "app/core/AppContext.h"
#include "app/core/ErrorCodeMessage.h"
#include "app/core/Enumerations.h"
#include "app/core/EventPayloads.h"
#include "app/core/SettingsKeys.h"
#include "app/orders/OrdersContext.h"
#include "app/screens/home/HomePage.h"
#include "app/screens/payment/PayForOrderScene.h"
#include "app/screens/payment/PaymentScene.h"
#include "tests/app/screens/home/ShopScreens.h"
#include "tests/support/ToolProcess.h"

#include <fstream>
#include <sstream>

namespace velmora::test {
namespace {

using json = nlohmann::ordered_json;
using app::PaymentScene;

// Takes a basket through the pay-for-order screen and the card form, against a payment sandbox
// that runs as a separate process. The fixture starts the sandbox before the app is configured,
// because the app needs its port. Tests fill the basket, open a screen and tap, then compare the
// screen with what the sandbox recorded and what reached the shop's store. On success the path
// runs from card to token to order message, and the customer confirms a dialog before the home
// page appears. The number below is the one the sandbox is told to decline.
constexpr const char* Declined = "4000000000000002";

// A sandbox and a record file are made anew for each test, so recorded() counts the calls of that
// test alone.
class PaymentScreensTest : public ShopScreens {
protected:
    // The sandbox has to be running before the host can be set, since its port is known only then.
    void adjust(app::AppContextSetup& setup) override
    {
        m_sandbox.emplace(builtTool("service/sandboxes/velmora-payment-sandbox"),
                          std::vector<std::string>{"--record", recordPath(), "--decline", Declined});
        // A failure here ends adjust only; SetUp notices it through HasFatalFailure and stops.
        ASSERT_TRUE(m_sandbox->isReady()) << m_sandbox->errors();
        setup.configuration.payment.host = "http://127.0.0.1:" + std::to_string(m_sandbox->port());
        setup.configuration.payment.publishableKey = "pk_sandbox_velmora_local";
    }

    void SetUp() override
    {
        ShopScreens::SetUp();
        if (HasFatalFailure())
            return;
        // The messages sent to the shop are stored under keys that begin with this account id, as
        // the search for "dupont75_101_" below relies on.
        app().context().dataContext().setUserDefault(app::settingsKeys::accountId, "dupont75");
    }

    std::string recordPath() const { return (m_records.path() + "/payments.jsonl").toStdString(); }
    // The record holds one JSON object per line. A file that does not exist yet gives an empty
    // list, so "nothing was sent" needs no special case.
    std::vector<json> recorded() const
    {
        std::ifstream file(recordPath());
        std::vector<json> entries;
        for (std::string line; std::getline(file, line);)
            entries.push_back(json::parse(line));
        return entries;
    }

    app::OrdersContext& orders() { return app().orders(); }
    std::string texts(const std::string& key) { return app().context().dataContext().getText(key); }

    /// Two order entries of 10 and 4.5, and a delivery surcharge of 2.5 or none.
    void fillBasket(double surcharge)
    {
        for (const auto& [id, total] : {std::pair{"p1", 10.0}, std::pair{"p2", 4.5}}) {
            json entry{{"type", "order"}, {"product_id", id}, {"profile", "simple-product"},
                       {"title", id},     {"qty", 1},         {"price", total},
                       {"total", total}};
            // The lines enter the basket through the app's own update event, not by writing to the
            // basket directly.
            app::events::dispatch(engine().events(),
                                  app::events::OnUpdateBasket{entry, app::orderState::building, false});
        }
        // A surcharge of 2.5 gives "Yes" and a total of 10 + 4.5 + 2.5 = 17; zero gives "No" and
        // leaves 14.5.
        app().context().properties().DelvryArr = {surcharge > 0 ? "Yes" : "No", surcharge};
    }

    /// Shows a screen with the app's slide and lets the slide end.
    void open(const std::string& scene)
    {
        engine::SceneOptions options;
        options.effect = "slideLeftCustom";
        options.time = app::Properties::slideScreenTime;
        scenes().gotoScene(scene, options);
        // The extra 20 carries the clock past the end of the slide, so that taps are no longer
        // ignored.
        advance(app::Properties::slideScreenTime + 20);
    }

    engine::TextField& field(const char* name)
    {
        engine::TextField* found = natives().findTextField(name);
        EXPECT_NE(found, nullptr) << name;
        return *found;
    }

    // The month defaults to a single digit, which the form must accept and send as two. A failed
    // ASSERT here ends fillCard only, not the test that called it.
    void fillCard(const std::string& number, const std::string& month = "7")
    {
        const std::pair<const char*, std::string> values[] = {{"cardName", "JEAN DUPONT"},
                                                              {"cardNo", number},
                                                              {"expMonthTxt", month},
                                                              {"expYearTxt", "39"},
                                                              {"securityCode", "123"}};
        for (const auto& [name, text] : values)
            ASSERT_TRUE(field(name).type(text)) << name;
    }

    std::string alertMessage()
    {
        const engine::Alert* alert = natives().topAlert();
        // Words in place of a missing alert make a failed comparison readable and avoid reading
        // through a null pointer.
        return alert ? alert->message : "<no alert>";
    }

    /// The form before any field has moved it up: the pay button whole and clear of the text above
    /// it, on the smallest screen.
    void expectPayButtonWhole()
    {
        fillBasket(2.5);
        open(PaymentScene::Name);
        // open() has already waited for the slide; the further time lets whatever follows it
        // settle before anything is measured.
        advance(app::Properties::slideScreenTime + 20);
        const engine::Stage& stage = engine().stage();
        const auto button = stage.findVisible("payButton");
        const auto description = stage.findVisible("paymentDescription");
        ASSERT_TRUE(button && description);
        // The visible bounds are cut at the screen's edge, so a smaller height than the full
        // bounds means that part of the button is lost.
        EXPECT_DOUBLE_EQ(button->visibleBounds.height, button->bounds.height)
            << "the button runs off the screen";
        EXPECT_LE(button->bounds.bottom(), stage.visibleArea().bottom());
        EXPECT_GE(button->bounds.y, description->bounds.bottom());
    }

    // Declared before the sandbox and so destroyed after it: the process ends before the folder it
    // records into is removed.
    QTemporaryDir m_records;
    std::optional<ServerProcess> m_sandbox;
};

TEST_F(PaymentScreensTest, PayForOrderShowsTheTotalWithTheSurchargeAndLeadsOnOnce)
{
    struct Case {
        const char* name;
        double surcharge;
        const char* total;
    };
    const std::string surcharge = app().context().dataContext().getText("DlvryExtra") + " 2.50€";
    for (const Case& c : {Case{"delivery", 2.5, "17.00€"}, Case{"take-away", 0, "14.50€"}}) {
        SCOPED_TRACE(c.name);
        fillBasket(c.surcharge);
        open(app::PayForOrderScene::Name);
        ASSERT_EQ(current(), app::PayForOrderScene::Name);
        EXPECT_EQ(textOf("payTotal"), c.total);
        EXPECT_EQ(textOf("paySurcharge"), c.surcharge > 0 ? surcharge : "<not shown>");
        EXPECT_TRUE(shows("orderRow1"));
        EXPECT_TRUE(shows("orderRow2"));
        tap("payForOrderButton");
        // The second tap falls into the slide that the first one started and must not lead on
        // again.
        tap("payForOrderButton");
        advance(app::Properties::slideScreenTime + 20);
        ASSERT_EQ(current(), PaymentScene::Name);
        EXPECT_EQ(textOf("paymentAmount"), c.total);
        EXPECT_TRUE(showsText(std::string("Pay     ") + c.total));
        // Back to the same pay-for-order screen, and on to a fresh card screen.
        tap("backButton");
        advance(app::Properties::slideScreenTime + 20);
        ASSERT_EQ(current(), app::PayForOrderScene::Name);
        // A null scene means the card screen was removed, not just hidden.
        EXPECT_EQ(scenes().scene(PaymentScene::Name), nullptr);
        scenes().gotoScene(app::HomePage::Name);
        advance(20);
        // Both rows run in one app, so the basket is emptied for the next total to start from
        // nothing.
        orders().basketHandler().cleanBasket();
    }
}

/// The same screens with the interface in French, whose texts are the longest.
class FrenchPaymentScreensTest : public PaymentScreensTest {
protected:
    void adjust(app::AppContextSetup& setup) override
    {
        // The base version starts the sandbox and sets the payment host; without this call the
        // French tests would have no payment service.
        PaymentScreensTest::adjust(setup);
        setup.device.uiLanguage = "fr";
        setup.device.localeLanguage = "fr_FR";
    }
};

TEST_F(PaymentScreensTest, ThePayButtonIsWholeBeforeAnyFieldMovesTheForm)
{
    expectPayButtonWhole();
}

TEST_F(FrenchPaymentScreensTest, ThePayButtonIsWholeBeforeAnyFieldMovesTheForm)
{
    expectPayButtonWhole();
}

TEST_F(PaymentScreensTest, PayForOrderIgnoresTapsDuringItsSlideAndShowsNoPanelForAnEmptyBasket)
{
    // The basket is still empty here, so the panel with the total must not appear.
    open(app::PayForOrderScene::Name);
    EXPECT_FALSE(shows("payTotalPanel"));

    // The scene is left and entered again so that it shows the basket filled in between.
    scenes().gotoScene(app::HomePage::Name);
    advance(20);
    fillBasket(0);
    // Not open(), which would wait for the slide to end: the taps below have to come half way
    // through it.
    engine::SceneOptions options;
    options.effect = "slideLeftCustom";
    options.time = app::Properties::slideScreenTime;
    scenes().gotoScene(app::PayForOrderScene::Name, options);
    advance(app::Properties::slideScreenTime / 2);
    tap("payForOrderButton");
    tap("backButton");
    advance(app::Properties::slideScreenTime);
    // By now the slide is over. Had either tap counted, another scene would be current.
    EXPECT_EQ(current(), app::PayForOrderScene::Name);
}

TEST_F(PaymentScreensTest, TheFieldsShowOnceTheScreenHasAppearedAndComeBackEmpty)
{
    fillBasket(0);
    open(app::PayForOrderScene::Name);
    tap("payForOrderButton");
    advance(app::Properties::slideScreenTime / 2);
    // Half way through the slide the field already exists but must stay hidden.
    EXPECT_FALSE(field("cardName").isShown());
    advance(app::Properties::slideScreenTime);
    for (const char* name : PaymentScene::FieldNames)
        EXPECT_TRUE(field(name).isShown()) << name;
    EXPECT_EQ(field("expMonthTxt").placeholder(), "MM");
    EXPECT_EQ(field("expYearTxt").placeholder(), "YY");

    // Typing two month digits moves on to the year, two year digits to the security code.
    ASSERT_TRUE(field("expMonthTxt").type("12"));
    EXPECT_EQ(natives().keyboardFocus(), &field("expYearTxt"));
    ASSERT_TRUE(field("expYearTxt").type("39"));
    EXPECT_EQ(natives().keyboardFocus(), &field("securityCode"));
    ASSERT_TRUE(field("securityCode").type("123"));
    // The third digit completes the security code, and with no field left to fill the focus is
    // given up.
    EXPECT_EQ(natives().keyboardFocus(), nullptr);

    tap("backButton");
    advance(app::Properties::slideScreenTime + 20);
    tap("payForOrderButton");
    advance(app::Properties::slideScreenTime + 20);
    // Going back and on again gives a new form, in which nothing typed before may remain.
    EXPECT_EQ(field("expMonthTxt").text(), "");
    EXPECT_EQ(field("securityCode").text(), "");
}

TEST_F(PaymentScreensTest, InvalidCardDataGivesTheAlertAndStartsNothing)
{
    fillBasket(0);
    open(PaymentScene::Name);
    advance(20);
    fillCard("4242424242424242");
    // type() replaces the text, so the name is the one wrong value in an otherwise complete form.
    // Blanks alone count as no name, and the field is emptied afterwards.
    ASSERT_TRUE(field("cardName").type("   "));
    tap("payButton");
    EXPECT_EQ(alertMessage(), "Please enter your name on card");
    EXPECT_EQ(natives().topAlert()->title, "Alert");
    EXPECT_EQ(field("cardName").text(), "");
    // Closes the first alert so that the next message read belongs to the second attempt.
    natives().pressAlertButton(1);

    // The same name in capitals is accepted elsewhere; here the lower case letters alone cause the
    // refusal.
    ASSERT_TRUE(field("cardName").type("jean dupont"));
    tap("payButton");
    EXPECT_EQ(alertMessage(), "Enter Correct Name on Card ");
    natives().pressAlertButton(1);
    EXPECT_FALSE(natives().isActivityIndicatorShown());
    EXPECT_TRUE(recorded().empty());
}

TEST_F(PaymentScreensTest, ACardTokenTravelsWithTheOrderAndTheCustomerLandsOnTheHomePage)
{
    fillBasket(2.5);
    open(PaymentScene::Name);
    advance(20);
    fillCard("4242424242424242", "7");
    tap("payButton");
    // The form goes away at once, before the sandbox has answered, so no second payment can be
    // typed in meanwhile.
    EXPECT_TRUE(natives().isActivityIndicatorShown());
    EXPECT_FALSE(field("cardNo").isShown());
    ASSERT_TRUE(runUntil([&] { return shows("errorDialogMessage"); }));
    EXPECT_EQ(textOf("errorDialogMessage"), texts("paymentTxt"));
    EXPECT_FALSE(natives().isActivityIndicatorShown());
    EXPECT_FALSE(field("cardNo").isShown());

    const std::vector<json> records = recorded();
    ASSERT_EQ(records.size(), 1u);
    // The month typed as "7" must reach the payment service as "07".
    EXPECT_EQ(records[0]["card"]["exp_month"], "07");
    const std::string token = records[0]["token"];
    // The exchange keeps the token the sandbox issued, ready for the order message that is checked
    // after OK.
    EXPECT_EQ(orders().exchange().payTokenId(), token);

    tap("buttonOk");
    ASSERT_TRUE(runUntil([&] { return current() == app::HomePage::Name; }));
    EXPECT_EQ(app().context().dataContext().getUserDefault(app::settingsKeys::orderStatus), json(101));
    // The key is made of the message folder, the account id and the event type 101, then a part
    // not fixed here. Listing by that prefix must find exactly one message.
    const shop::ListResult sent101 = s_store->list(orders().exchange().messageFolder() + "/dupont75_101_");
    ASSERT_TRUE(sent101.ok);
    ASSERT_EQ(sent101.keys.size(), 1u);
    const shop::StoreResult message = s_store->get(sent101.keys[0]);
    ASSERT_TRUE(message.found);
    const json sent = json::parse(message.body);
    EXPECT_EQ(sent["pay_token_id"], token);
    EXPECT_EQ(sent["event_type"], 101);
    // The card itself went to the payment service only.
    EXPECT_EQ(message.body.find("4242424242424242"), std::string::npos);
    EXPECT_EQ(message.body.find("JEAN DUPONT"), std::string::npos);
}

TEST_F(PaymentScreensTest, ARefusedCardOrNoNetworkGivesTheFormBackWithoutAToken)
{
    fillBasket(0);
    open(PaymentScene::Name);
    advance(20);
    fillCard(Declined);
    tap("payButton");
    ASSERT_TRUE(runUntil([&] { return shows("errorDialogMessage"); }));
    EXPECT_EQ(textOf("errorDialogMessage"), texts("AlertOnFail"));
    EXPECT_TRUE(orders().exchange().payTokenId().empty());
    tap("buttonOk");
    EXPECT_TRUE(field("cardNo").isShown());
    // The form comes back with what was typed, so the customer can correct it instead of starting
    // over.
    EXPECT_EQ(field("cardNo").text(), Declined);

    probe.close();
    tap("payButton");
    // Read right after the tap, without runUntil: with the network closed, the error must appear
    // without waiting for the sandbox.
    EXPECT_EQ(textOf("errorDialogMessage"),
              texts(app::ErrorCodeMessage::keyFor(app::ErrorCodeMessage::networkError)));
    EXPECT_FALSE(natives().isActivityIndicatorShown());
    tap("buttonOk");
    EXPECT_TRUE(field("cardNo").isShown());
    // The one record is the declined attempt; the attempt without a network never reached the
    // sandbox.
    EXPECT_EQ(recorded().size(), 1u);
    EXPECT_EQ(current(), PaymentScene::Name);
}

} // namespace
} // namespace velmora::test
