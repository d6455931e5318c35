// SPDX-License-Identifier: MIT
#include "shop/orders/OrderDesk.h"

#include "tests/shop/MemoryStore.h"
#include "tests/shop/ShopFixture.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace velmora;
using Json = nlohmann::ordered_json;

namespace {

// Drives an order desk against an in-memory store, with a fixed clock and a charge callback that
// records amounts in place of a payment service. The fixture stores one order of 12 € under
// MessageKey; answer() looks a message up by id and hands it to the desk, which writes an answer
// object and files the message under handled/. The tests then compare the store's objects, the
// recorded charges and the returned result. A successful answer takes the message out of the open
// folder, so a test that needs another order writes MessageKey again first.
const std::string MessageKey = "v1.0/pizza-shops/orders-7/dupont75_101_202437_95.json";
const std::string HandledKey = "v1.0/pizza-shops/orders-7/handled/dupont75_101_202437_95.json";

// Gives 7 March 2024, 09:05:03: tm_year counts from 1900 and tm_mon from 0, so 124 and 2 mean 2024
// and March. The answer names expected below carry this moment as 20240307_090503.
std::tm fixedTime()
{
    std::tm when{};
    when.tm_year = 124;
    when.tm_mon = 2;
    when.tm_mday = 7;
    when.tm_hour = 9;
    when.tm_min = 5;
    when.tm_sec = 3;
    return when;
}

// A large margherita, 12 € each, as the app composes it.
Json margheritas(int quantity)
{
    return {{"type", "order"},
            {"profile", "pizza"},
            {"product_id", "margherita2"},
            {"title", "Margherita"},
            {"variantLabel", "Large"},
            {"unit", "33 cm"},
            {"price", 12},
            {"qty", quantity},
            {"total", 12 * quantity},
            {"dough", "Thin"},
            {"removed_components", Json::array()}};
}

// A take-away order of so many large margheritas, with a card token.
Json newOrder(int quantity, const std::string& token = "tok_1")
{
    // The "panel" entry is not an order line, so the total covers the margheritas alone:
    // newOrder(3) says 36, which is also the shop's price for it.
    return {{"event_type", 101},
            {"sender_id", "dupont75"},
            {"adressee_id", "7"},
            {"pay_token_id", token},
            {"delivery_type", "take"},
            {"data",
             {{"order_id", "dupont75_202437_95"},
              {"total", 12 * quantity},
              {"products", {margheritas(quantity), {{"type", "panel"}}}}}}};
}

// Writes the fixture shop into the directory before loading its prices from there. A failed load
// fails the test but still returns empty prices, because the caller is a member initializer and
// needs a value.
shop::ShopPrices fixturePrices(const QTemporaryDir& dir)
{
    const std::filesystem::path root = dir.path().toStdString();
    test::writeShopFixture(root);
    std::string error;
    const auto folder = shop::loadShopFolder(root);
    std::optional<shop::ShopPrices> prices =
        folder.ok() ? shop::ShopPrices::load(*folder.folder, error) : std::nullopt;
    // Either step may have failed, so both error texts are printed.
    EXPECT_TRUE(prices) << error << folder.error;
    return prices ? std::move(*prices) : shop::ShopPrices();
}

class OrderDeskTest : public ::testing::Test {
protected:
    void SetUp() override { store.objects[MessageKey] = {newOrder(1).dump(), {}}; }

    // A default Decision acts as an acceptance: it gives a 102 answer and a charge.
    shop::OrderDesk::Answered accept() { return answer("dupont75_101_202437_95", {}); }

    // Looks the message up afresh on each call, so it sees whatever the test has just stored. A
    // message that is not found fails the test and returns a default result rather than
    // dereferencing an empty optional.
    shop::OrderDesk::Answered answer(const std::string& id, const shop::Decision& decision)
    {
        const auto found = desk.find(id);
        EXPECT_TRUE(found.message) << found.error;
        if (!found.message)
            return {};
        return desk.answer(*found.message, decision, [this](std::int64_t cents, const std::string& token) {
            // The entry is added before the id is built from the list's size, so the first charge
            // is ch_1 and the second ch_2.
            charged.emplace_back(cents, token);
            return shop::ChargeResult{true, "ch_" + std::to_string(charged.size()), {}};
        });
    }

    // Members are built in this order: the directory must exist before fixturePrices() writes into
    // it, and the prices and the store before the desk that takes them.
    QTemporaryDir shopDir;
    shop::ShopPrices prices = fixturePrices(shopDir);
    test::MemoryStore store;
    shop::OrderDesk desk{store, "7", "orders-7", prices, fixedTime};
    // Cents and card token of each charge the desk asked for, in order; its size shows whether a
    // card was charged twice.
    std::vector<std::pair<std::int64_t, std::string>> charged;
};

TEST_F(OrderDeskTest, ALookWithACacheReadsOnlyTheMessagesThatAreNewOrChanged)
{
    store.giveTags = true;
    shop::OrderDesk::ReadCache cache;
    // One look through the shared cache; the quantity tells which version of the order the desk
    // returned.
    const auto quantities = [&] {
        std::vector<long long> seen;
        for (const shop::OrderMessage& message : desk.openMessages(&cache).messages)
            seen.push_back(message.lines.at(0).quantity);
        return seen;
    };
    EXPECT_EQ(quantities(), std::vector<long long>{1});
    EXPECT_EQ(quantities(), std::vector<long long>{1});
    // Two looks cost one read, so the second was served from the cache.
    EXPECT_EQ(store.gets, 1);

    // The customer's next order within the minute comes under the same name.
    store.objects[MessageKey] = {newOrder(3).dump(), {}};
    EXPECT_EQ(quantities(), std::vector<long long>{3});
    // The key is the same but the content changed, and that costs exactly one more read.
    EXPECT_EQ(store.gets, 2);

    store.objects.erase(MessageKey);
    EXPECT_TRUE(quantities().empty());
    // An entry goes when its message leaves the folder, so the cache does not grow with orders
    // long gone.
    EXPECT_TRUE(cache.byKey.empty());
}

TEST_F(OrderDeskTest, AnswerNamesCarryTheAccountIdAndTheMomentAndNeverReplaceOneAnother)
{
    // This is the name the fixed clock leads to, occupied beforehand: the desk must move on to the
    // suffix -2 and leave the object's body as it was.
    const std::string taken = "v1.0/pizza-shops/7/EVENT_CONSUMERS/dupont75_102_20240307_090503.json";
    store.objects[taken] = {"{}", {}};
    const auto answered = accept();
    ASSERT_TRUE(answered.ok) << answered.error;
    EXPECT_EQ(answered.answerName, "dupont75_102_20240307_090503-2.json");
    EXPECT_EQ(store.objects[taken].body, "{}");
}

// The charge is kept before the answer is written: a failed write, answered again, charges nothing more.
TEST_F(OrderDeskTest, AnAnswerThatFailsAfterTheChargeNeverChargesTwice)
{
    const std::string answerKey = "v1.0/pizza-shops/7/EVENT_CONSUMERS/dupont75_102_20240307_090503.json";
    // Just the answer's key fails, so the record of the charge, kept under another key, is still
    // written.
    store.failingPuts.insert(answerKey);
    const auto failed = accept();
    EXPECT_FALSE(failed.ok);
    EXPECT_NE(failed.error.find("the card is charged, charge ch_1"), std::string::npos) << failed.error;
    EXPECT_TRUE(store.objects.count(MessageKey)) << "the message stays open";

    store.failingPuts.clear();
    // The clock has not moved and the failed write left nothing behind, so the retry ends up at
    // the same answer key, without a suffix.
    const auto answered = accept();
    ASSERT_TRUE(answered.ok) << answered.error;
    EXPECT_TRUE(answered.alreadyCharged);
    EXPECT_EQ(answered.chargeId, "ch_1");
    EXPECT_EQ(answered.chargedCents, 1200);
    // Two calls, one charge: 12 € is 1200 cents, and the second call reports the kept ch_1.
    ASSERT_EQ(charged.size(), 1u);
    EXPECT_EQ(charged[0], (std::pair<std::int64_t, std::string>{1200, "tok_1"}));
    EXPECT_FALSE(store.objects.count(MessageKey));
    EXPECT_TRUE(store.objects.count(answerKey));
}

// The app names a message after its minute: a second order of that minute comes under the first one's
// name once that one is answered, and is an order of its own, not a retry of the first.
TEST_F(OrderDeskTest, AnotherOrderUnderAnAnsweredNameIsChargedAndKeptBesideIt)
{
    ASSERT_TRUE(accept().ok);
    // Another quantity and token make this body differ from the handled one, and show in the
    // recorded charge which order was paid.
    const Json second = newOrder(2, "tok_2");
    store.objects[MessageKey] = {second.dump(), {}};

    const auto answered = accept();
    ASSERT_TRUE(answered.ok) << answered.error;
    EXPECT_FALSE(answered.alreadyCharged);
    EXPECT_EQ(charged, (std::vector<std::pair<std::int64_t, std::string>>{{1200, "tok_1"}, {2400, "tok_2"}}));
    const std::string beside = "v1.0/pizza-shops/orders-7/handled/dupont75_101_202437_95-2.json";
    ASSERT_TRUE(store.objects.count(beside));
    EXPECT_EQ(Json::parse(store.objects.at(beside).body)["message"], second);
    EXPECT_EQ(Json::parse(store.objects.at(HandledKey).body)["charge"]["id"], "ch_1") << "the first stays";
}

// Of three orders of one minute, each offered another period, the acceptance is the last one's.
TEST_F(OrderDeskTest, AnAcceptanceChargesTheLastOrderOfItsMinute)
{
    const shop::Decision propose{shop::Decision::Kind::Propose, "20:30"};
    ASSERT_TRUE(answer("dupont75_101_202437_95", propose).ok);
    // Quantity and token change together, while the message name and order_id stay the same. The
    // acceptance below therefore matches three handled orders.
    for (const int n : {2, 3}) {
        store.objects[MessageKey] = {newOrder(n, "tok_" + std::to_string(n)).dump(), {}};
        ASSERT_TRUE(answer("dupont75_101_202437_95", propose).ok);
    }
    const Json acceptance = {{"event_type", 112},
                             {"sender_id", "dupont75"},
                             {"adressee_id", "7"},
                             {"data", {{"order_id", "dupont75_202437_95"}}}};
    // The acceptance carries neither products nor a token; the desk finds both through its
    // order_id.
    store.objects["v1.0/pizza-shops/orders-7/dupont75_112_202437_96.json"] = {acceptance.dump(), {}};

    const auto confirmed = answer("dupont75_112_202437_96", {shop::Decision::Kind::Confirm, {}});
    ASSERT_TRUE(confirmed.ok) << confirmed.error;
    // 3 × 12 € is 3600 cents on tok_3, and the three proposals charged nothing.
    EXPECT_EQ(charged, (std::vector<std::pair<std::int64_t, std::string>>{{3600, "tok_3"}}));
}

// A person answering an order whose message underpays charges the shop's price; one the shop cannot
// price (it names a pizza the shop does not make) is not charged at all, and stays open.
TEST_F(OrderDeskTest, APersonAnsweringAHeldOrderChargesTheShopsPrice)
{
    Json underpaid = newOrder(2);
    underpaid["data"]["total"] = 0.01;
    underpaid["data"]["products"][0]["total"] = 0.01;
    store.objects[MessageKey] = {underpaid.dump(), {}};
    const auto found = desk.find("dupont75_101_202437_95");
    ASSERT_TRUE(found.message);
    const shop::PriceCheck price = desk.priceOf(*found.message);
    EXPECT_TRUE(price.held());
    // 2 × 12 €, worked out from the shop's prices; the 0.01 in the message has no part in it.
    EXPECT_EQ(price.shopTotal, 24);
    const auto answered = accept();
    ASSERT_TRUE(answered.ok) << answered.error;
    EXPECT_EQ(answered.chargedCents, 2400);
    EXPECT_EQ(answered.messageTotal, 0.01);
    EXPECT_EQ(charged, (std::vector<std::pair<std::int64_t, std::string>>{{2400, "tok_1"}}));

    Json unknown = newOrder(1);
    unknown["data"]["products"][0]["product_id"] = "calzone1";
    // The first order has been answered and filed, so its key is free for this one.
    store.objects[MessageKey] = {unknown.dump(), {}};
    const auto refused = accept();
    EXPECT_FALSE(refused.ok);
    EXPECT_NE(refused.error.find("the card cannot be charged"), std::string::npos) << refused.error;
    EXPECT_NE(refused.error.find("\"calzone1\" is not one the shop sells"), std::string::npos)
        << refused.error;
    // The one charge is that of the first order above.
    EXPECT_EQ(charged.size(), 1u);
    EXPECT_TRUE(store.objects.count(MessageKey)) << "the message stays open";
}

// An acceptance of a proposed period is priced as the new order it follows.
TEST_F(OrderDeskTest, AnAcceptanceIsPricedAsTheOrderItFollows)
{
    Json underpaid = newOrder(1);
    // The line still says 12; the order's total alone disagrees with the shop.
    underpaid["data"]["total"] = 1;
    store.objects[MessageKey] = {underpaid.dump(), {}};
    ASSERT_TRUE(answer("dupont75_101_202437_95", {shop::Decision::Kind::Propose, "20:30"}).ok);
    const Json acceptance = {{"event_type", 112},
                             {"sender_id", "dupont75"},
                             {"adressee_id", "7"},
                             {"data", {{"order_id", "dupont75_202437_95"}}}};
    store.objects["v1.0/pizza-shops/orders-7/dupont75_112_202437_96.json"] = {acceptance.dump(), {}};
    const auto found = desk.find("dupont75_112_202437_96");
    ASSERT_TRUE(found.message);
    const shop::PriceCheck price = desk.priceOf(*found.message);
    EXPECT_TRUE(price.held());
    EXPECT_EQ(price.shopTotal, 12);
    // The 1 € comes from the filed order, since the acceptance has no total of its own.
    EXPECT_EQ(price.messageTotal, 1);

    ASSERT_TRUE(answer("dupont75_112_202437_96", {shop::Decision::Kind::Confirm, {}}).ok);
    EXPECT_EQ(charged, (std::vector<std::pair<std::int64_t, std::string>>{{1200, "tok_1"}}));
}

} // namespace
