// SPDX-License-Identifier: MIT
#include "app/core/Enumerations.h"
#include "app/core/Events.h"
#include "app/core/SettingsKeys.h"
#include "engine/io/JsonFile.h"
#include "tests/support/EventWait.h"
#include "tests/app/orders/OrderEdit.h"
#include "tests/app/orders/OrdersPeers.h"

namespace velmora::test {
namespace {

namespace eventType = app::eventType;
using json = nlohmann::ordered_json;

// Drives an order through its whole exchange with the shop, with storage standing between the two
// sides. A test starts the app with an account and a status, sends a message into the event
// folder, puts the shop's answer into the answer folder, then polls or loads the data. What
// follows is read from the shared status, the basket, the basket file, the history and the
// recorded dialogs. Replies arrive asynchronously, so results are awaited with settle. Dismissing
// the dialog completes an accepted order. Later fixtures cover shop files, interrupted uploads and
// answers that do not fit.
class OrderExchangeTest : public OrdersPeers {
protected:
    /// A basket of one product, sent as a new order; true once the shop's folder holds it.
    bool sendOrder()
    {
        // One product makes a list of two entries, because the basket keeps an entry beside the
        // product that is not an order line.
        basket().updateBasket(entry("12", 9.5), app::orderState::building, false);
        bool continued = false;
        // The callback is the only sign that the send went through, so a send that never continues
        // makes this return false.
        exchange().sendDataWithOrder(eventType::newOrder, [&continued] { continued = true; });
        return settle([&] { return continued; });
    }
    // The count is the running total since the error view began recording, so a test waiting for
    // its second dialog passes 2, whether or not the first was dismissed.
    bool answered(std::size_t dialogs)
    {
        return settle([&] { return errors->messages.size() >= dialogs; });
    }
    // No stored history counts as length 0, so a test can compare lengths without checking for the
    // file first.
    std::size_t historyLength()
    {
        const auto history = orders().history().returnHistory();
        return history ? (*history)["list"].size() : 0;
    }
};

TEST_F(OrderExchangeTest, AnAcceptedOrderGoesIntoTheHistoryAndEmptiesTheBasket)
{
    start();
    // The token has to be set before the send, as the message carries it. The send uses it up: the
    // second order below goes out with an empty one.
    exchange().setPayTokenId("tok_card_1");
    ASSERT_TRUE(sendOrder());
    // The name is account, event code and time; the order id is the same without the code, here
    // dupont75_202437_95.
    const auto sent = object(std::string(EventFolder) + "/dupont75_101_202437_95.json");
    ASSERT_TRUE(sent) << "the new order is in the shop's event folder";
    EXPECT_EQ((*sent)["event_type"], 101);
    EXPECT_EQ((*sent)["sender_id"], "dupont75");
    EXPECT_EQ((*sent)["adressee_id"], "42");
    EXPECT_EQ((*sent)["push_token"], "player-1");
    EXPECT_EQ((*sent)["pay_token_id"], "tok_card_1");
    EXPECT_EQ((*sent)["data"]["order_id"], "dupont75_202437_95");
    EXPECT_EQ((*sent)["data"]["state"], app::orderState::validated);
    EXPECT_EQ((*sent)["data"]["products"].size(), 2u);
    EXPECT_EQ(status(), eventType::newOrder);
    EXPECT_TRUE(exchange().isPolling());
    EXPECT_EQ(exchange().payTokenId(), "") << "a single-use token is not kept for the next order";

    // The shop's answer has its own time in the name, 96 against 95. It is tied to the order by
    // the order_id in its data.
    putAnswer("dupont75_102_202437_96.json",
              {{"event_type", 102}, {"data", {{"order_id", "dupont75_202437_95"}}}});
    pollOnce();
    ASSERT_TRUE(answered(1));
    EXPECT_EQ(errors->messages.back(), updateDialogText());
    // If both texts were the same, the comparison above could not tell an accepted order from a
    // network failure.
    EXPECT_NE(updateDialogText(), networkErrorText());
    // Until the dialog is dismissed the status rests at orderAccepted, and polling has already
    // stopped.
    EXPECT_EQ(status(), eventType::orderAccepted);
    EXPECT_FALSE(exchange().isPolling());
    // The answer is deleted from storage asynchronously, so its disappearance has to be awaited
    // too.
    EXPECT_TRUE(settle([] { return !exists(std::string(AnswerFolder) + "/dupont75_102_202437_96.json"); }));

    // The dismissal takes the status back to noOrder; the emptied basket and the notice to the
    // shell are checked after it.
    errors->dismiss();
    EXPECT_EQ(status(), eventType::noOrder);
    EXPECT_TRUE(basket().basket().empty());
    EXPECT_EQ(historyLength(), 1u);
    EXPECT_EQ(handledAnswers, std::vector<int>{eventType::orderAccepted}) << "the shell shows the home page";
    EXPECT_TRUE(settle([] { return exists("v1.0/pizza-shops/42/order/history-basket.json"); }));

    // Moving the minute to 30 turns the time in the names from 95 into 930, so the second order
    // gets an id and an event file of its own.
    moment.minute = 30;
    ASSERT_TRUE(sendOrder());
    EXPECT_EQ((*object(std::string(EventFolder) + "/dupont75_101_202437_930.json"))["pay_token_id"], "");
    // This answer carries no data at all. Without an order_id to compare, it is applied to the
    // open order.
    putAnswer("dupont75_102_202437_931.json", {{"event_type", 102}});
    pollOnce();
    ASSERT_TRUE(answered(2));
    errors->dismiss();
    const auto history = orders().history().returnHistory();
    ASSERT_EQ(historyLength(), 2u);
    EXPECT_EQ((*history)["list"][1]["data"]["order_id"], "dupont75_202437_930")
        << "the newer order comes last";
}

// Two polls whose listings are both in flight fetch the same answer before it is deleted.
TEST_F(OrderExchangeTest, AnAnswerFetchedTwiceIsAppliedOnce)
{
    start();
    ASSERT_TRUE(sendOrder());
    putAnswer("dupont75_102_202437_96.json", {{"event_type", 102}});
    // Neither call is awaited before the other, which is what puts both listings in flight
    // together.
    exchange().getDataFromServer();
    exchange().getDataFromServer();
    ASSERT_TRUE(answered(1));
    errors->dismiss();
    // The expected outcome is that nothing happens, so this check passes only after the full 2000
    // ms have gone by.
    EXPECT_FALSE(waitUntil([&] { return errors->messages.size() > 1; }, 2000))
        << "the dialog does not come back for the same answer";
    EXPECT_FALSE(errors->isVisible);
    EXPECT_EQ(status(), eventType::noOrder);
    // A second application would also have added the order to the history again.
    EXPECT_EQ(historyLength(), 1u);
}

TEST_F(OrderExchangeTest, AProposedPeriodIsHeldUntilTheCustomerAcceptsIt)
{
    start({.accountId = "paul13"});
    ASSERT_TRUE(sendOrder());
    putAnswer("paul13_111_202437_97.json",
              {{"event_type", 111}, {"data", {{"order_id", "paul13_202437_95"}, {"hour_period", "20:00"}}}});
    pollOnce();
    ASSERT_TRUE(answered(1));
    EXPECT_EQ(status(), eventType::otherPeriodProposed);
    // Polling stops at a proposal, as the next step is the customer's, and starts again once the
    // acceptance is out.
    EXPECT_FALSE(exchange().isPolling());
    // The file is read before the dismissal: the proposed period must already be saved, with the
    // order id unchanged.
    const json stored = engine::io::readJsonFile(basket().basketFile()).value;
    EXPECT_EQ(stored["data"]["delivery_hour"], "20:00");
    EXPECT_EQ(stored["data"]["order_id"], "paul13_202437_95");
    errors->dismiss();
    EXPECT_EQ(handledAnswers, std::vector<int>{eventType::otherPeriodProposed})
        << "the shell shows the order screen";

    exchange().sendDataWithConfirmPeriod(eventType::otherPeriodAccepted);
    ASSERT_TRUE(settle([this] { return status() == eventType::otherPeriodAccepted; }));
    EXPECT_TRUE(exchange().isPolling());
    // The clock has not moved since the order was sent, so only the code 112 sets this name apart
    // from that of the order's own message.
    const auto acceptance = object(std::string(EventFolder) + "/paul13_112_202437_95.json");
    ASSERT_TRUE(acceptance);
    // Equality of ordered_json also compares the order of the members, so this fixes the message
    // in full: only the order id in its data, no products and no payment token.
    EXPECT_EQ(*acceptance, (json{{"event_type", 112},
                                 {"sender_id", "paul13"},
                                 {"adressee_id", "42"},
                                 {"push_token", "player-1"},
                                 {"push_os", "ios"},
                                 {"data", {{"order_id", "paul13_202437_95"}}}}));

    // Code 113 fits only after an acceptance with 112; the same code against a new order is set
    // aside, as a row of AnswerSetAsideTest shows.
    putAnswer("paul13_113_202437_98.json", {{"event_type", 113}});
    pollOnce();
    ASSERT_TRUE(answered(2));
    errors->dismiss();
    const auto history = orders().history().returnHistory();
    ASSERT_TRUE(history);
    // The 113 answer names no period, so 20:00 can only come from the proposal kept with the
    // order.
    EXPECT_EQ((*history)["list"][0]["data"]["delivery_hour"], "20:00");
}

TEST_F(OrderExchangeTest, AProposedPeriodWhileAPastOrderIsViewedKeepsTheOwnBasketFile)
{
    start();
    ASSERT_TRUE(sendOrder());
    // Taken before the past order is shown, since from then on basket() gives the viewed products.
    const json own = linesJson(basket().basket());
    // The history shows a past order: the own basket is put aside, the viewed products shown.
    basket().putBasketAside();
    basket().showPastOrder({entry("77", 4.0), json{{"type", "panel"}}});

    putAnswer(
        "dupont75_111_202437_97.json",
        {{"event_type", 111}, {"data", {{"order_id", "dupont75_202437_95"}, {"hour_period", "20:00"}}}});
    pollOnce();
    ASSERT_TRUE(answered(1));
    // The proposal has to write the period into the file while the list in view is not the
    // customer's. The file must pair the new period with the basket put aside.
    const json stored = engine::io::readJsonFile(basket().basketFile()).value;
    EXPECT_EQ(stored["data"]["products"], own) << "the viewed products never reach the basket file";
    EXPECT_EQ(stored["data"]["delivery_hour"], "20:00");

    errors->dismiss();
    // After the dismissal the own basket is in view again and none is left aside.
    EXPECT_EQ(linesJson(basket().basket()), own);
    EXPECT_FALSE(basket().tmpBaske());
    restart();
    // A restart alone leaves the basket empty; loading the data is what reads it from the file.
    loadData();
    EXPECT_EQ(linesJson(basket().basket()), own) << "a restart finds the customer's own basket";
}

TEST_F(OrderExchangeTest, ACancellationEndsInStatusZeroWithoutHistory)
{
    // Starting at otherPeriodProposed gives the app an open order to cancel without sending one
    // first.
    start({.accountId = "ines92", .orderStatus = eventType::otherPeriodProposed});
    basket().updateBasket(entry("12", 9.5), app::orderState::building, false);
    // The edit comes after the basket update because it writes the whole order to the file and
    // reads it back. The id ends in 90, an earlier time than the clock's 95.
    editOrder(basket(), [](app::Order& order) { order.orderId = "ines92_202437_90"; });
    int blocked = 0;
    // The subscription must exist before the cancellation is sent, and stay in scope until the
    // count is checked.
    engine::Subscription block(runtime.events(), app::events::blockMyOrderAfterBasketClean,
                               [&blocked](const engine::Event&) { ++blocked; });
    exchange().sendDataWithCancelOrder(eventType::orderCancelled);
    // No answer is put into storage here: the cancellation itself brings the status to 0.
    ASSERT_TRUE(settle([this] { return status() == eventType::noOrder; }));
    EXPECT_TRUE(basket().basket().empty());
    EXPECT_EQ(blocked, 1);
    EXPECT_FALSE(orders().history().returnHistory());
    const auto cancellation = object(std::string(EventFolder) + "/ines92_114_202437_95.json");
    ASSERT_TRUE(cancellation);
    // The file name carries the time of the cancellation, 95, while the data names the order by
    // its own id, 90. Unlike an acceptance, the message has no push members.
    EXPECT_EQ(*cancellation, (json{{"event_type", 114},
                                   {"sender_id", "ines92"},
                                   {"adressee_id", "42"},
                                   {"data", {{"order_id", "ines92_202437_90"}}}}));
}

TEST_F(OrderExchangeTest, OnlyThisAccountsAnswersAreReadAndDeleted)
{
    start({.accountId = "marc7", .orderStatus = eventType::newOrder});
    // The name marc75 begins with marc7 and xmarc7 ends with it, so matching by a bare prefix or
    // by any part of the name would take a stranger's answer.
    putAnswer("marc75_102_202437_91.json", {{"event_type", 102}});
    putAnswer("xmarc7_102_202437_91.json", {{"event_type", 102}});
    // Codes 111 and 102 can both follow a new order, so either may be handled first. The checks
    // below therefore allow both outcomes.
    putAnswer("marc7_111_202437_92.json", {{"event_type", 111}, {"data", {{"hour_period", "21:00"}}}});
    putAnswer("marc7_102_202437_93.json", {{"event_type", 102}});
    loadData();
    ASSERT_TRUE(answered(1));
    // The first handled moves the status on; the second no longer follows it and stays in storage.
    EXPECT_TRUE(settle([] {
        // Unequal means that exactly one of the two is left: one was applied and deleted, the
        // other kept.
        return exists(std::string(AnswerFolder) + "/marc7_111_202437_92.json") !=
               exists(std::string(AnswerFolder) + "/marc7_102_202437_93.json");
    }));
    EXPECT_TRUE(status() == eventType::orderAccepted || status() == eventType::otherPeriodProposed);
    EXPECT_TRUE(exists(std::string(AnswerFolder) + "/marc75_102_202437_91.json"));
    EXPECT_TRUE(exists(std::string(AnswerFolder) + "/xmarc7_102_202437_91.json"));
    EXPECT_FALSE(waitUntil([&] { return errors->messages.size() > 1; }, 1000));
}

TEST_F(OrderExchangeTest, AnAnswerBeyondTheFirstHundredKeysIsSeen)
{
    start({.accountId = "zoe13", .orderStatus = eventType::newOrder});
    // The names anna1000 to anna1104 sort before zoe13, so at least 105 keys precede the one that
    // matters. Reading only the first hundred would miss it.
    for (int n = 0; n < 105; ++n)
        putAnswer("anna" + std::to_string(1000 + n) + "_102_202437_1.json", {{"event_type", 102}});
    putAnswer("zoe13_102_202437_1.json", {{"event_type", 102}});
    loadData();
    ASSERT_TRUE(answered(1));
    EXPECT_EQ(status(), eventType::orderAccepted);
}

TEST_F(OrderExchangeTest, AnUnreadableAnswerStaysForTheNextPoll)
{
    start({.accountId = "lea69", .orderStatus = eventType::newOrder});
    // The text breaks off in the middle, as in a partial upload, so it does not parse.
    putAnswerBytes("lea69_102_202437_1.json", "{\"event_type\": 10");
    loadData();
    ASSERT_TRUE(answered(1));
    // An answer that cannot be read is reported with the same text as a failed request, and
    // neither status nor polling changes.
    EXPECT_EQ(errors->messages.back(), networkErrorText());
    EXPECT_EQ(status(), eventType::newOrder);
    EXPECT_TRUE(exchange().isPolling());
    EXPECT_TRUE(exists(std::string(AnswerFolder) + "/lea69_102_202437_1.json"));

    // The same key now holds a complete answer. The next poll can only pick it up because the
    // failed read neither deleted it nor marked it as handled.
    putAnswer("lea69_102_202437_1.json", {{"event_type", 102}});
    pollOnce();
    ASSERT_TRUE(answered(2));
    EXPECT_EQ(errors->messages.back(), updateDialogText());
    EXPECT_EQ(status(), eventType::orderAccepted);
}

TEST_F(OrderExchangeTest, AFailedListingShowsTheErrorAtEveryPoll)
{
    // The second endpoint is the one storage is reached through; with it dead, every listing
    // fails.
    start({.orderStatus = eventType::otherPeriodAccepted}, Endpoints{runningPeers().service, deadEndpoint()});
    loadData();
    ASSERT_TRUE(answered(1));
    // The earlier dialog is not dismissed, yet each further poll must report again, giving one
    // message per attempt.
    pollOnce();
    ASSERT_TRUE(answered(2));
    pollOnce();
    ASSERT_TRUE(answered(3));
    for (const std::string& message : errors->messages)
        EXPECT_EQ(message, networkErrorText());
    EXPECT_TRUE(exchange().isPolling());
    EXPECT_EQ(status(), eventType::otherPeriodAccepted);
}

// One status to start with, and whether loading the data should then start polling. The app waits
// for the shop at 101 and 112; at 111 the customer has to act, and at 0 there is no order.
struct LoadCase {
    const char* name;
    int status;
    bool polls;
};

class PollingOnDataLoad : public OrderExchangeTest, public ::testing::WithParamInterface<LoadCase> {};

TEST_P(PollingOnDataLoad, RestartsWithAnOpenOrderAndStopsAtSuspend)
{
    // The account name includes the case name, such as loadNewOrder, so no row shares its stored
    // files with another.
    start({.accountId = std::string("load") + GetParam().name, .orderStatus = GetParam().status});
    // Launching is not enough to poll, even with an open order; the data load decides.
    EXPECT_FALSE(exchange().isPolling());
    loadData();
    EXPECT_EQ(exchange().isPolling(), GetParam().polls);
    EXPECT_EQ(exchange().orderStatus(), GetParam().status);
    // Polling must have stopped by the time dispatch returns, as nothing is awaited before the
    // check.
    runtime.events().dispatch(app::events::onApplicacionSuspend);
    EXPECT_FALSE(exchange().isPolling());
    loadData();
    EXPECT_EQ(exchange().isPolling(), GetParam().polls) << "a resume loads the data again";
}

INSTANTIATE_TEST_SUITE_P(Statuses, PollingOnDataLoad,
                         ::testing::Values(LoadCase{"NoOrder", 0, false}, LoadCase{"NewOrder", 101, true},
                                           LoadCase{"Proposal", 111, false},
                                           LoadCase{"AcceptedProposal", 112, true}),
                         [](const ::testing::TestParamInfo<LoadCase>& row) {
                             // GoogleTest accepts only letters, digits and underscores here and
                             // needs each name to be unique, which binds the names in the rows.
                             return std::string(row.param.name);
                         });

TEST_F(OrderExchangeTest, AFreshLaunchShowsTheBasketSavedBefore)
{
    start({.accountId = "remy31"});
    basket().updateBasket(entry("7", 4), app::orderState::building, false);
    restart();
    EXPECT_TRUE(basket().basket().empty());
    loadData();
    // The two entries are the product and the entry beside it, both brought back from the file.
    EXPECT_EQ(basket().basket().size(), 2u);
    EXPECT_EQ(basket().basket()[0].productId(), "7");
    // The same load also fills the shop's data, here one delivery location and a minimum order of
    // 15.
    EXPECT_EQ(orders().shopData().deliveryLocations().size(), 1u);
    EXPECT_EQ(orders().shopData().minimumOrderPrice(), 15);
}

TEST_F(OrderExchangeTest, AnOfflineAcceptanceReachesTheShopWhenTheNetworkIsBack)
{
    start({.accountId = "hugo44", .orderStatus = eventType::otherPeriodProposed});
    editOrder(basket(), [](app::Order& order) { order.orderId = "hugo44_202437_90"; });
    // The port is noted before closing, as the server must listen at the same place again for the
    // app to find the network back.
    const quint16 port = probe.serverPort();
    probe.close();
    exchange().sendDataWithConfirmPeriod(eventType::otherPeriodAccepted);
    // Nothing is awaited here: offline, the status changes within the call itself.
    EXPECT_EQ(status(), eventType::otherPeriodAccepted) << "offline, the acceptance counts as sent";
    EXPECT_TRUE(exchange().isPolling());
    const std::string key = std::string(EventFolder) + "/hugo44_112_202437_95.json";
    EXPECT_FALSE(exists(key));
    // The unsent message is kept twice under the same key, in the list of pending data and as a
    // file in the mirror folder.
    EXPECT_EQ(content->cloud().cloudCache().DataInCache().count(key), 1u);
    EXPECT_TRUE(std::filesystem::exists(docs / "velmora" / key)) << "the mirror copy waits to be sent";

    ASSERT_TRUE(probe.listen(QHostAddress::LocalHost, port));
    // The retry runs on the test's clock, so it is moved forward by the first delay instead of
    // waiting for it.
    runtime.advance(app::NetworkHelper::FirstRetryMs);
    ASSERT_TRUE(settle([&key] { return exists(key); }));
    EXPECT_EQ((*object(key))["data"]["order_id"], "hugo44_202437_90");
    // Checked apart from the upload, since the entry may leave the pending list a little after the
    // object appears.
    EXPECT_TRUE(settle([this] { return content->cloud().cloudCache().DataInCache().empty(); }));
}

} // namespace
} // namespace velmora::test

namespace velmora::test {
namespace {

// Covers files the shop supplies besides orders: the opening hours, read through storage, and the
// descriptions in the device's data folder.
class ShopOrderFilesTest : public OrdersPeers {};

TEST_F(ShopOrderFilesTest, TheHourFileComesFromStorageAndElseFromItsMirrorCopy)
{
    putObject("velmora", "v1.0/pizza-shops/42/hour_available.json", R"({"day_state": "on"})");
    start({.accountId = "hours1"});
    // The optional tells a callback that never ran from one that delivered some value; it is reset
    // before each request.
    std::optional<json> hours;
    orders().shopData().getHourPeriodFromServer([&hours](const json& h) { hours = h; });
    ASSERT_TRUE(settle([&hours] { return hours.has_value(); }));
    EXPECT_EQ((*hours)["day_state"], "on");

    // The first request left a copy on the device, which has to answer now that storage cannot be
    // reached.
    restart(Endpoints{runningPeers().service, deadEndpoint()});
    hours.reset();
    orders().shopData().getHourPeriodFromServer([&hours](const json& h) { hours = h; });
    ASSERT_TRUE(settle([&hours] { return hours.has_value(); })) << "the mirror copy answers";

    // With the copy gone too, there is no source left: the error is shown and the callback gets
    // nothing.
    std::filesystem::remove(docs / "velmora/v1.0/pizza-shops/42/hour_available.json");
    hours.reset();
    orders().shopData().getHourPeriodFromServer([&hours](const json& h) { hours = h; });
    ASSERT_TRUE(settle([this] { return !errors->messages.empty(); }));
    EXPECT_EQ(errors->messages.back(), networkErrorText());
    EXPECT_FALSE(hours);
}

TEST_F(ShopOrderFilesTest, DoughsAndMenuGroupsComeFromTheDataFolder)
{
    start({.accountId = "dough1"});
    app::ShopOrderData& shop = orders().shopData();
    EXPECT_TRUE(shop.getPizzaDoughInfoData().empty());
    EXPECT_EQ(engine::io::readJsonFile(shop.dataFolder() / "dough-info.json").value, json::array())
        << "a missing description file is created empty";

    // This replaces the empty file created by the first call. The next call must read the file
    // again to see it.
    writeDeviceFile("velmora/v1.0/pizza-shops/42/data/dough-info.json",
                    R"({"thin": {"en": "Thin", "fr": "Fine"}, "thick": {"fr": "Epaisse"}})");
    const auto& doughs = shop.getPizzaDoughInfoData();
    ASSERT_EQ(doughs.size(), 2u);
    EXPECT_EQ(doughs[0].name, "thin");
    EXPECT_EQ(doughs[0].label, "Thin");
    // The dough thick has a French text only. Its label stays empty instead of falling back to
    // that language.
    EXPECT_EQ(doughs[1].label, "");

    writeDeviceFile("velmora/v1.0/pizza-shops/42/data/500.pizzas.json", R"({"id": "pizzas"})");
    // The two arguments make up the file name, 500 and pizzas giving 500.pizzas.json; a file that
    // does not exist gives no value.
    EXPECT_EQ((*shop.getCategoryData("500", "pizzas"))["id"], "pizzas");
    EXPECT_FALSE(shop.getCategoryData("500", "drinks"));
    EXPECT_FALSE(shop.getCategoryData("..", "pizzas")) << "a name piece cannot leave the data folder";
}

// An order whose upload landed while the app ended before its reply: the basket file says it was in
// flight, and the next start asks storage before anything is offered to send again.
class MessageInFlightTest : public OrderExchangeTest {
protected:
    // Both constants describe one message and must change together: the id is the name without
    // code 101 and extension.
    static constexpr const char* Name = "dupont75_101_202437_95.json";
    static constexpr const char* OrderId = "dupont75_202437_95";

    /// The device as the app leaves it between the upload's start and its reply.
    void leaveOrderInFlight(bool stored)
    {
        start();
        basket().updateBasket(entry("12", 9.5), app::orderState::building, false);
        // The order needs its id in the basket file before the message is marked, because the
        // later lookup goes by that id.
        editOrder(basket(), [](app::Order& order) { order.orderId = OrderId; });
        // In a helper a failed ASSERT leaves only the helper; the calling test goes on.
        ASSERT_TRUE(basket().setMessageInFlight(app::MessageInFlight{eventType::newOrder, Name, OrderId}));
        // Other tests send under this very name, so a leftover object would make an order that
        // never arrived look stored.
        removeKeysUnder(std::string(EventFolder) + "/");
        if (stored)
            putObject("velmora", std::string(EventFolder) + "/" + Name,
                      app::orderJson::toJson(basket().order()).dump());
    }
    // Counts only new-order messages of this account, so acceptances or cancellations do not
    // disturb the number.
    std::size_t ordersAtTheShop() { return keysUnder(std::string(EventFolder) + "/dupont75_101_").size(); }
};

TEST_F(MessageInFlightTest, AStoredOrderIsFoundAtTheNextStartAndPolled)
{
    leaveOrderInFlight(true);
    restart();
    loadData();
    ASSERT_TRUE(settle([this] { return status() == eventType::newOrder; }));
    EXPECT_TRUE(exchange().isPolling());
    // The mark must go from memory and from the file alike, or the next start would ask storage
    // again.
    EXPECT_FALSE(basket().messageInFlight());
    EXPECT_FALSE(
        engine::io::readJsonFile(basket().basketFile()).value.contains(app::MessageInFlight::FileKey));
    EXPECT_TRUE(errors->messages.empty()) << "nothing to tell: the order is on its way";

    // The customer cannot send it a second time: the order is open.
    putAnswer("dupont75_102_202437_96.json", {{"event_type", 102}, {"data", {{"order_id", OrderId}}}});
    pollOnce();
    ASSERT_TRUE(answered(1));
    EXPECT_EQ(status(), eventType::orderAccepted);
    EXPECT_EQ(ordersAtTheShop(), 1u);
}

TEST_F(MessageInFlightTest, AnOrderTheShopAnsweredAlreadyIsFoundThroughItsAnswer)
{
    // The shop answered and took the message out of its folder while the app was closed.
    leaveOrderInFlight(false);
    // With the message itself gone, this answer with the same order id is the only proof that the
    // order arrived.
    putAnswer("dupont75_111_202437_96.json",
              {{"event_type", 111}, {"data", {{"order_id", OrderId}, {"hour_period", "20:00"}}}});
    restart();
    loadData();
    ASSERT_TRUE(answered(1));
    EXPECT_EQ(status(), eventType::otherPeriodProposed);
    EXPECT_EQ(basket().order().deliveryHour, "20:00");
    EXPECT_EQ(ordersAtTheShop(), 0u) << "nothing was sent again";
}

TEST_F(MessageInFlightTest, AnOrderThatNeverArrivedIsForgottenAndSentOnce)
{
    leaveOrderInFlight(false);
    restart();
    loadData();
    // The status stays at noOrder throughout, so the cleared mark is the only sign that the lookup
    // has ended.
    ASSERT_TRUE(settle([this] { return !basket().messageInFlight(); }));
    EXPECT_EQ(status(), eventType::noOrder);
    EXPECT_TRUE(errors->messages.empty()) << "a start has no send to report on";
    EXPECT_EQ(app::BasketHandler::productCount(basket().basket()), 1u) << "the basket is kept";
    bool continued = false;
    exchange().sendDataWithOrder(eventType::newOrder, [&continued] { continued = true; });
    ASSERT_TRUE(settle([&] { return continued; }));
    EXPECT_EQ(ordersAtTheShop(), 1u);
}

TEST_F(MessageInFlightTest, SendingAgainAnOrderThatNeverArrivedSendsItOnce)
{
    leaveOrderInFlight(false);
    // A counter instead of a flag, so that a continuation run twice is noticed.
    int continued = 0;
    // There is no restart here: the send itself has to settle the marked message first, and only
    // then upload the order.
    exchange().sendDataWithOrder(eventType::newOrder, [&continued] { ++continued; });
    ASSERT_TRUE(settle([&] { return continued > 0; }));
    EXPECT_EQ(continued, 1);
    EXPECT_EQ(status(), eventType::newOrder);
    EXPECT_TRUE(errors->messages.empty()) << "nothing went wrong that the customer must hear of";
    EXPECT_EQ(ordersAtTheShop(), 1u);
}

TEST_F(MessageInFlightTest, SendingAgainAnOrderThatArrivedSendsNothing)
{
    leaveOrderInFlight(true);
    int continued = 0;
    // The caller continues as after a normal send, although the lookup found the order and nothing
    // is uploaded.
    exchange().sendDataWithOrder(eventType::newOrder, [&continued] { ++continued; });
    ASSERT_TRUE(settle([&] { return continued > 0; }));
    EXPECT_EQ(status(), eventType::newOrder);
    EXPECT_EQ(ordersAtTheShop(), 1u);
    EXPECT_TRUE(exists(std::string(EventFolder) + "/" + Name)) << "the one that arrived";
}

TEST_F(MessageInFlightTest, WhileStorageCannotSayTheCustomerIsToldAndItKeepsAsking)
{
    leaveOrderInFlight(true);
    restart(Endpoints{runningPeers().service, deadEndpoint()});
    loadData();
    // The check begun by the data load is still open, so the send below meets a message whose fate
    // is unknown.
    EXPECT_TRUE(exchange().isCheckingMessage());
    bool continued = false;
    exchange().sendDataWithOrder(eventType::newOrder, [&continued] { continued = true; });
    ASSERT_TRUE(settle([this] { return !errors->messages.empty(); }));
    EXPECT_EQ(errors->messages.back(), app->dataContext().getText("dialogOrderUnconfirmed"));
    // Guards the line above, which would also hold if the text were missing and both sides were
    // empty.
    EXPECT_NE(errors->messages.back(), "");
    EXPECT_EQ(status(), eventType::noOrder);
    EXPECT_TRUE(basket().messageInFlight()) << "still in flight, never sent anew";
    EXPECT_TRUE(exchange().isCheckingMessage());

    // Storage is back: the next look finds the order.
    restart();
    loadData();
    ASSERT_TRUE(settle([this] { return status() == eventType::newOrder; }));
    EXPECT_EQ(ordersAtTheShop(), 1u);
}

TEST_F(OrderExchangeTest, AnAcceptanceAppliedBeforeTheAppEndedIsFinishedOnceAtTheNextStart)
{
    start();
    ASSERT_TRUE(sendOrder());
    putAnswer("dupont75_102_202437_96.json",
              {{"event_type", 102}, {"data", {{"order_id", "dupont75_202437_95"}}}});
    pollOnce();
    ASSERT_TRUE(answered(1));
    // The app ends before the notice is dismissed.
    restart();
    loadData();
    // The load finishes the acceptance on its own, without a dismissal: status, basket and history
    // are already final here.
    EXPECT_EQ(status(), eventType::noOrder);
    EXPECT_TRUE(basket().basket().empty());
    EXPECT_EQ(historyLength(), 1u);
    EXPECT_EQ(errors->messages.back(), updateDialogText()) << "the customer learns the shop answered";
    // The second restart shows that finishing left nothing behind that would add the order to the
    // history again.
    restart();
    loadData();
    EXPECT_EQ(historyLength(), 1u);
}

// A status to start with and the raw text of an answer that does not fit it.
struct MisfitCase {
    const char* name;
    int status;
    const char* answer;
};

class AnswerSetAsideTest : public OrderExchangeTest, public ::testing::WithParamInterface<MisfitCase> {};

// An answer the app cannot apply to the open order stays in storage, untouched, and changes nothing.
TEST_P(AnswerSetAsideTest, StaysInStorageAndChangesNothing)
{
    const MisfitCase& row = GetParam();
    start({.accountId = "lea44", .orderStatus = row.status});
    // The rows share one account and each leaves its answer in storage by design, so the previous
    // row's answer must be cleared first.
    removeKeysUnder(std::string(AnswerFolder) + "/lea44_");
    basket().updateBasket(entry("12", 9.5), app::orderState::building, false);
    editOrder(basket(), [](app::Order& order) {
        order.orderId = "lea44_202437_95";
        order.deliveryHour = "19:00 - 19:15";
    });
    // The code in the name is taken from the answer itself, such as lea44_111_202437_96.json for a
    // proposal, so that only the content is at odds.
    const std::string name = std::string("lea44_") +
                             std::to_string(json::parse(row.answer)["event_type"].get<int>()) +
                             "_202437_96.json";
    putAnswerBytes(name, row.answer);
    loadData();
    // The streamed back() is evaluated only when the check fails, and then the list has a message,
    // so it is not called on an empty list.
    EXPECT_FALSE(waitUntil([&] { return !errors->messages.empty(); }, 1500)) << errors->messages.back();
    EXPECT_EQ(status(), row.status);
    EXPECT_TRUE(exchange().isPolling());
    EXPECT_TRUE(exists(std::string(AnswerFolder) + "/" + name));
    const json stored = engine::io::readJsonFile(basket().basketFile()).value;
    EXPECT_EQ(stored["data"]["delivery_hour"], "19:00 - 19:15");
    EXPECT_EQ(stored["data"]["order_id"], "lea44_202437_95");
}

// Each row breaks one condition: an id ending in 80 against the open 95, a period that is no text,
// another account's id, a 113 without a prior 112, a proposal after the acceptance, and a code the
// app does not know.
INSTANTIATE_TEST_SUITE_P(
    Answers, AnswerSetAsideTest,
    ::testing::Values(
        MisfitCase{"AnotherOrdersId", eventType::newOrder,
                   R"({"event_type": 102, "data": {"order_id": "lea44_202437_80"}})"},
        MisfitCase{
            "PeriodAsAnObject", eventType::newOrder,
            R"({"event_type": 111, "data": {"order_id": "lea44_202437_95", "hour_period": {"h": 20}}})"},
        MisfitCase{"ForeignOrderIdWithAPeriod", eventType::newOrder,
                   R"({"event_type": 111, "data": {"order_id": "marc7_202437_95", "hour_period": "20:00"}})"},
        MisfitCase{"ConfirmationOfNoAcceptance", eventType::newOrder, R"({"event_type": 113})"},
        MisfitCase{"ProposalAfterTheAcceptance", eventType::otherPeriodAccepted,
                   R"({"event_type": 111, "data": {"hour_period": "21:00"}})"},
        MisfitCase{"UnknownCode", eventType::newOrder, R"({"event_type": 150})"}),
    [](const ::testing::TestParamInfo<MisfitCase>& row) { return std::string(row.param.name); });

} // namespace
} // namespace velmora::test
