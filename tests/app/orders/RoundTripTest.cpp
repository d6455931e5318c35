// SPDX-License-Identifier: MIT
// The whole order exchange between the app's order modules and the shop's own console, the built
// velmora-shop orders, over the storage peer, with the card charged in the payment sandbox.
#include "app/core/Enumerations.h"
#include "app/core/SettingsKeys.h"
#include "engine/io/JsonFile.h"
#include "tests/app/orders/OrdersPeers.h"
#include "tests/support/SandboxCard.h"

#include <fstream>

namespace velmora::test {
namespace {

namespace eventType = app::eventType;
using json = nlohmann::ordered_json;
namespace fs = std::filesystem;

// Plays one order from basket to history, with the app's modules on one side and the shop's
// console tool on the other, meeting only through storage. SetUp writes the console's
// configuration and shop data so that both sides use the same storage peer, event folder and
// payment sandbox. The test then alternates: the app sends, the console answers, a poll brings the
// answer in, and dismissing the dialog lets the exchange go on. The sandbox's record file shows
// when the card was charged and for how much.
class RoundTripTest : public OrdersPeers {
protected:
    void SetUp() override
    {
        OrdersPeers::SetUp();
        payment.emplace(builtTool("service/sandboxes/velmora-payment-sandbox"),
                        std::vector<std::string>{"--record", (root() / "payments.jsonl").string()});
        ASSERT_TRUE(payment->isReady()) << payment->errors();
        fs::create_directories(root() / "shop");
        // The stream is a temporary, so the file is flushed and closed at the end of the
        // statement, before a console run can read it.
        std::ofstream(root() / "console.json") << json{
            {"storage",
             {{"accessKeyId", s_peer->accessKeyId()},
              {"secretAccessKey", s_peer->secret()},
              {"endpoint", s_peer->endpoint()}}},
            {"payment",
             {{"host", "http://127.0.0.1:" + std::to_string(payment->port())},
              {"publishableKey", "pk_sandbox_velmora_local"},
              {"secretKey",
               "sk_sandbox_velmora_local"}}}}.dump();
        // The event folder has to equal the one start() writes for the app, or the console would
        // look for orders elsewhere.
        std::ofstream(root() / "shop" / "shop.json") << R"({"id": "42", "global_event_folder": "orders-42"})";
        std::ofstream(root() / "shop" / "pizzeria_stripe.json")
            << R"({"stripe_id": "acct_shop_42", "subscription": "standard"})";
        // The console prices the order from the shop's own data: its product "12" is the second
        // variant, 9.50 €, of product 1.
        fs::create_directories(root() / "shop" / "data");
        // The category id "starters" is also the name of the product file written next.
        std::ofstream(root() / "shop" / "data" / "categories.json")
            << R"({"list": [{"id": "starters", "title": {"en": "Starters"}}]})";
        std::ofstream(root() / "shop" / "data" / "starters.json")
            << R"({"profile": "product", "variant_type": "list",
            "products": [{"id": 1, "title": {"en": "Margherita"},
                          "variants": [{"id": "half", "price": 5}, {"id": "whole", "price": 9.5}]}]})";
    }

    fs::path root() const { return fs::path(dir.path().toStdString()); }

    // Wraps the arguments given as "orders ... --config ... --shop ...", so callers pass only the
    // subcommand and its own options.
    ToolRun console(std::vector<std::string> args)
    {
        args.insert(args.begin(), "orders");
        args.insert(args.end(),
                    {"--config", (root() / "console.json").string(), "--shop", (root() / "shop").string()});
        return runTool(builtTool("shop/velmora-shop"), args);
    }

    // Reads the record anew on each call and keeps only charges, since requests for tokens are
    // recorded in the same file.
    std::vector<json> charges() const
    {
        std::vector<json> found;
        std::ifstream file(root() / "payments.jsonl");
        for (std::string line; std::getline(file, line);)
            if (const json entry = json::parse(line); entry["path"] == "/v1/charges")
                found.push_back(entry);
        return found;
    }

    // Takes the total of dialogs since the contexts were built, not the number of new ones: the
    // second wait passes 2.
    bool answered(std::size_t dialogs)
    {
        return settle([&] { return errors->messages.size() >= dialogs; });
    }

    std::optional<ServerProcess> payment;
};

TEST_F(RoundTripTest, AProposedPeriodAcceptedAndConfirmedEndsInTheHistoryWithOneCharge)
{
    start({.accountId = "roundtrip75"});
    app->dataContext().stateFiles().setStripeIdArr(
        {{"stripe_id", "acct_shop_42"}, {"subscription", "standard"}});
    const std::string token = sandboxCardToken(payment->port());
    ASSERT_FALSE(token.empty());
    exchange().setPayTokenId(token);
    // The total of 9.5 matches the price the console works out from the shop's data for product
    // "12".
    basket().updateBasket(entry("12", 9.5), app::orderState::building, false);
    bool sent = false;
    exchange().sendDataWithOrder(eventType::newOrder, [&sent] { sent = true; });
    // The console can list the order only once it is in storage, so the send has to finish first.
    ASSERT_TRUE(settle([&sent] { return sent; }));

    const ToolRun listed = console({"list"});
    ASSERT_EQ(listed.exitCode, 0) << listed.err;
    // The name joins the account, the code 101 and the fixture's moment without padding: 2024, 3,
    // 7 gives "202437" and 9:05 gives "95".
    EXPECT_NE(listed.out.find("roundtrip75_101_202437_95"), std::string::npos) << listed.out;
    EXPECT_NE(listed.out.find("card token"), std::string::npos) << listed.out;

    const ToolRun proposed = console({"answer", "roundtrip75_101_202437_95", "--propose", "20:30"});
    ASSERT_EQ(proposed.exitCode, 0) << proposed.err;
    pollOnce();
    ASSERT_TRUE(answered(1));
    EXPECT_EQ(errors->messages.back(), updateDialogText());
    EXPECT_EQ(status(), eventType::otherPeriodProposed);
    EXPECT_EQ(basket().order().deliveryHour, "20:30");
    // The order id leaves out the event code, so it stays the same while the file names move from
    // 101 to 112.
    EXPECT_EQ(basket().order().orderId, "roundtrip75_202437_95");
    errors->dismiss();

    exchange().sendDataWithConfirmPeriod(eventType::otherPeriodAccepted);
    ASSERT_TRUE(settle([this] { return status() == eventType::otherPeriodAccepted; }));
    EXPECT_TRUE(charges().empty()) << "nothing is charged before the shop confirms";

    const ToolRun confirmed = console({"answer", "roundtrip75_112_202437_95", "--confirm"});
    ASSERT_EQ(confirmed.exitCode, 0) << confirmed.err;
    EXPECT_NE(confirmed.out.find("confirmed (113)"), std::string::npos) << confirmed.out;
    pollOnce();
    ASSERT_TRUE(answered(2));
    // Checked while the dialog is still open: dismissing it is what clears the order and returns
    // the status to noOrder.
    EXPECT_EQ(status(), eventType::otherPeriodConfirmed);
    errors->dismiss();

    EXPECT_EQ(status(), eventType::noOrder);
    EXPECT_TRUE(basket().basket().empty());
    const auto history = orders().history().returnHistory();
    ASSERT_TRUE(history);
    ASSERT_EQ((*history)["list"].size(), 1u);
    EXPECT_EQ((*history)["list"][0]["data"]["delivery_hour"], "20:30");
    const auto made = charges();
    ASSERT_EQ(made.size(), 1u);
    EXPECT_EQ(made[0]["status"], 200);
    EXPECT_EQ(made[0]["source"], token);
    EXPECT_EQ(made[0]["destination"], "acct_shop_42");
    // The sandbox records the amount as text in cents: 9.50 times 100 is "950".
    EXPECT_EQ(made[0]["amount"], "950");
}

} // namespace
} // namespace velmora::test
