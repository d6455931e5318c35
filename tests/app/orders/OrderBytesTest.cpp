// SPDX-License-Identifier: MIT
// The bytes the order leaves behind, pinned: the basket file after each kind of line, a chosen period
// and a delivery; the messages to the shop; the history after a confirmed order. Files and messages
// are read by the shop's side and by older builds, so a change of member order, of a number's type
// or of a name shows here first. VELMORA_WRITE_GOLDEN=1 rewrites the pinned files from a run.
#include "app/core/Enumerations.h"
#include "app/core/Properties.h"
#include "tests/app/orders/OrdersPeers.h"

#include <cstdlib>
#include <fstream>
#include <sstream>

namespace velmora::test {
namespace {

namespace eventType = app::eventType;
using json = nlohmann::ordered_json;

// Plays whole orders against the fixture's shop and compares the files and messages they leave
// with pinned copies, byte for byte. Helpers supply one line of each kind, and the tests fill the
// basket, send it, place the shop's answers and poll for them. Each comparison is taken at a fixed
// point of that sequence, so moving a step changes what the pinned file has to contain. Account,
// clock and shop are fixed by the fixture, which keeps names and dates the same in every run.
std::string bytesOf(const std::filesystem::path& file)
{
    // Binary mode keeps line endings as they are on disk. A file that cannot be opened reads as an
    // empty string.
    std::ifstream in(file, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

/// Compares with the pinned file of that name, or writes it when asked to.
void expectGolden(const std::string& name, const std::string& bytes)
{
    const std::filesystem::path pinned = std::filesystem::path(VELMORA_ORDER_GOLDEN) / name;
    // Only the presence of the variable counts, so a value of 0 switches writing on too. Nothing
    // is compared in such a run.
    if (std::getenv("VELMORA_WRITE_GOLDEN")) {
        // The stream creates the file but not its folder, which has to exist.
        std::ofstream(pinned, std::ios::binary) << bytes;
        return;
    }
    EXPECT_EQ(bytes, bytesOf(pinned)) << name;
}

// The total is written 5.0 and not 5, so it is parsed as a floating-point number and keeps that
// type in the saved bytes.
json simpleLine()
{
    return json::parse(R"({"type":"order","profile":"simple-product","product_id":"cola1","title":"Cola",
        "variantLabel":"33 cl","unit":"","price":2.5,"qty":2,"total":5.0})");
}

json pizzaLine()
{
    // The removed components carry leading dashes, a comma and an accented letter, so the pinned
    // bytes also cover punctuation and non-ASCII text.
    return json::parse(R"({"type":"order","profile":"pizza","product_id":"margherita2","title":"Margherita",
        "subtitle":"Tomato, mozzarella","variantLabel":"","unit":"30 cm","dough":"Fine",
        "removed_components":["-basilic","-suppléments: mozzarella",", jambon"],"price":14.5,"qty":1,
        "total":14.5})");
}

json menuLine()
{
    // The nested items differ on purpose in shape: the pizza has a dough member and the drink has
    // none.
    return json::parse(R"({"type":"order","profile":"menu","product_id":"lunch","title":"Lunch",
        "price":14.9,"qty":1,"total":14.9,"detailItems":[
        {"type":"Pizza","id":"regina","name":"Regina","variantId":"m","specialAdd":" - Fine","dough":"Fine",
         "removed_components":[]},
        {"type":"Drink","id":"cola","name":"Cola","variantId":"s","specialAdd":"","removed_components":[]}]})");
}

class OrderBytesTest : public OrdersPeers {
protected:
    std::string basketBytes() { return bytesOf(basket().basketFile()); }
    std::string historyBytes() { return bytesOf(orders().history().historyFile()); }
    // The message is fetched as JSON and dumped again, so member order and number types are
    // compared but not its original spacing. A missing message gives a text that stands out in the
    // failure.
    std::string messageBytes(const std::string& name)
    {
        const auto message = object(std::string(EventFolder) + "/" + name);
        return message ? message->dump() : std::string("(none)");
    }
    // Waits for a total number of dialogs since the start, not for a new one, so a test with
    // several answers has to raise the count.
    bool answered(std::size_t dialogs)
    {
        return settle([&] { return errors->messages.size() >= dialogs; });
    }
    void fillBasket()
    {
        basket().updateBasket(simpleLine(), app::orderState::building, false);
        basket().updateBasket(pizzaLine(), app::orderState::building, false);
        basket().updateBasket(menuLine(), app::orderState::building, true);
    }
    /// The period the hour picker writes.
    void choosePeriod(const std::string& period) { basket().choosePeriod(period); }
    // The order type and surcharge live in the properties; the save is what carries them into the
    // basket file.
    void chooseDelivery()
    {
        app->properties().orderType = "deliver";
        app->properties().DelvryArr = {"Yes", 2.5};
        basket().saveBasket(app::orderState::building);
    }
};

// The steps build on one another: every pinned file also contains the lines added before it. A
// change to the simple line therefore shows in all five.
TEST_F(OrderBytesTest, TheBasketFileAfterEachLineThePeriodAndADelivery)
{
    start({.accountId = "golden75"});
    basket().updateBasket(simpleLine(), app::orderState::building, false);
    expectGolden("basket-simple.json", basketBytes());
    basket().updateBasket(pizzaLine(), app::orderState::building, false);
    expectGolden("basket-pizza.json", basketBytes());
    basket().updateBasket(menuLine(), app::orderState::building, true);
    expectGolden("basket-menu.json", basketBytes());
    choosePeriod("19:30 - 19:45");
    expectGolden("basket-period.json", basketBytes());
    chooseDelivery();
    expectGolden("basket-delivery.json", basketBytes());
}

TEST_F(OrderBytesTest, TheNewOrderItsBasketFileAndTheHistoryOfTheConfirmedOrder)
{
    start({.accountId = "golden75"});
    // The shop's payment ids are in place before the order is sent, as is the card token further
    // down.
    app->dataContext().stateFiles().setStripeIdArr(
        {{"stripe_id", "acct_shop_42"}, {"subscription", "standard"}});
    fillBasket();
    choosePeriod("19:30 - 19:45");
    chooseDelivery();
    exchange().setPayTokenId("tok_card_1");
    bool sent = false;
    exchange().sendDataWithOrder(eventType::newOrder, [&sent] { sent = true; });
    // The callback marks the end of the sending; message and basket file are read after it.
    ASSERT_TRUE(settle([&sent] { return sent; }));
    expectGolden("message-101.json", messageBytes("golden75_101_202437_95.json"));
    expectGolden("basket-sent.json", basketBytes());

    // The shop's answer is tied to the order by the order_id in its data, while its file name
    // carries a later time, 96 after 95.
    putAnswer("golden75_102_202437_96.json",
              {{"event_type", 102}, {"data", {{"order_id", "golden75_202437_95"}}}});
    pollOnce();
    ASSERT_TRUE(answered(1));
    // The confirmation is finished by closing the dialog: the status is back to no order after
    // that, and history and basket are compared in this state.
    errors->dismiss();
    ASSERT_EQ(status(), eventType::noOrder);
    expectGolden("history-confirmed.json", historyBytes());
    expectGolden("basket-after-history.json", basketBytes());
}

// Follows one order through four events: sent as 101, another period proposed by the shop with
// 111, accepted with 112 and cancelled with 114. Each step waits for the status or dialog of the
// one before.
TEST_F(OrderBytesTest, TheAcceptanceOfAProposedPeriodAndACancellation)
{
    start({.accountId = "golden13"});
    fillBasket();
    bool sent = false;
    exchange().sendDataWithOrder(eventType::newOrder, [&sent] { sent = true; });
    ASSERT_TRUE(settle([&sent] { return sent; }));
    putAnswer(
        "golden13_111_202437_97.json",
        {{"event_type", 111}, {"data", {{"order_id", "golden13_202437_95"}, {"hour_period", "20:00"}}}});
    pollOnce();
    ASSERT_TRUE(answered(1));
    // Taken while the dialog is still open, so it pins the basket with the proposal received but
    // not yet answered.
    expectGolden("basket-proposed.json", basketBytes());
    errors->dismiss();
    exchange().sendDataWithConfirmPeriod(eventType::otherPeriodAccepted);
    ASSERT_TRUE(settle([this] { return status() == eventType::otherPeriodAccepted; }));
    expectGolden("message-112.json", messageBytes("golden13_112_202437_95.json"));

    exchange().sendDataWithCancelOrder(eventType::orderCancelled);
    // Cancelling ends at no order, not at a cancelled status; the basket file is compared once
    // that is reached.
    ASSERT_TRUE(settle([this] { return status() == eventType::noOrder; }));
    expectGolden("message-114.json", messageBytes("golden13_114_202437_95.json"));
    expectGolden("basket-cancelled.json", basketBytes());
}

} // namespace
} // namespace velmora::test
