// SPDX-License-Identifier: MIT
// The whole road of one order, as a newcomer lives it in the demo.
#include "tests/e2e/AppSession.h"
#include "tests/e2e/DemoPeers.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>

namespace velmora::test {
namespace {

using Json = nlohmann::ordered_json;

class OrderRoad : public ::testing::Test {
protected:
    static void SetUpTestSuite() { s_peers = new DemoPeers(); }
    static void TearDownTestSuite()
    {
        delete s_peers;
        s_peers = nullptr;
    }
    void SetUp() override { ASSERT_TRUE(s_peers->startError().empty()) << s_peers->startError(); }

    static DemoPeers* s_peers;
};

DemoPeers* OrderRoad::s_peers = nullptr;

struct DemoShop {
    const char* code;
    const char* id;
    const char* label;
};

Json readJson(const std::filesystem::path& file)
{
    std::ifstream in(file);
    return Json::parse(in, nullptr, false);
}

std::string shownText(const Json& tree, const std::string& id)
{
    for (const Json& object : tree["objects"])
        if (object["id"] == id)
            return object["text"];
    return {};
}

// A few frames of driven time for a transition; answers from the peers are awaited with `wait`,
// whose clock runs with wall time.
void settle(AppSession& app, int ms = 1000)
{
    app.step({{"cmd", "advance"}, {"ms", ms}});
}

// Lets the app's time run with wall time until the condition holds, for at most half a minute.
bool runUntil(AppSession& app, const std::function<bool()>& condition)
{
    for (int tries = 0; tries < 60; ++tries) {
        if (condition())
            return true;
        app.send({{"cmd", "wait"}, {"text", "\u00a0never shown"}, {"timeout_ms", 500}});
    }
    return condition();
}

void tapAndSettle(AppSession& app, const std::string& id, int ms = 1000)
{
    app.step({{"cmd", "tap"}, {"id", id}});
    settle(app, ms);
}

// The road on each demo shop: the shop code, a pizza with a supplement, the basket, delivery with
// its surcharge, an hour, the account, (card shop) the card with its token, sent, and (business shop)
// the acceptance.
TEST_F(OrderRoad, FromTheShopCodeToTheSentOrder)
{
    const DemoShop shops[] = {{"demo", "1001", "Bella Velmora"},
                              {"demo-card", "1002", "Bella Velmora \u2014 Croix-Rousse"}};
    std::size_t notifications = 0;
    for (const DemoShop& shop : shops) {
        SCOPED_TRACE(shop.code);
        const bool card = std::string(shop.code) == "demo-card";
        const std::filesystem::path docs = s_peers->dir() / (std::string("customer-") + shop.code);
        const std::filesystem::path orderFolder =
            docs / "velmora" / "v1.0" / "pizza-shops" / shop.id / "order";
        const std::string messages = std::string("v1.0/pizza-shops/orders-") + shop.id + "/";
        const std::string answers = std::string("v1.0/pizza-shops/") + shop.id + "/EVENT_CONSUMERS/";
        // At 18:00 every period of the evening is still ahead, whatever the hour of the run.
        AppSession app(s_peers->configFile(), docs, {"--clock", "2024-03-07T18:00"});
        app.waitFor("Enter your shop code", 5000);
        app.step({{"cmd", "type"}, {"field", "placeCode"}, {"text", shop.code}});
        app.step({{"cmd", "tap"}, {"id", "buttonOk"}});
        app.waitFor(shop.label);
        Json settings = readJson(docs / "UserDefaultData.json");
        EXPECT_EQ(settings["CURRENT_PIZZA_KEY_CODE"], shop.id);
        EXPECT_EQ(settings["IS_PIZZA_DATA_SET"], true);

        for (const char* id : {"homeMenuCardButton", "categoryTitle-pizzas", "productTitle-regina",
                               "addIngredientsButton", "ingredientSwitch1", "ingredientOk", "orderButton"}) {
            settle(app);
            app.step({{"cmd", "tap"}, {"id", id}});
        }
        settle(app);
        Json basket = readJson(orderFolder / "local-basket.json");
        ASSERT_TRUE(basket.is_object()) << orderFolder;
        EXPECT_EQ(basket["data"]["date"], "202437") << "the order's day is the app's clock's";
        EXPECT_EQ(basket["data"]["history_date"], "07 / 03 / 2024");
        ASSERT_GE(basket["data"]["products"].size(), 1u);
        const Json& pizza = basket["data"]["products"][0];
        EXPECT_EQ(pizza["product_id"], "regina1");
        EXPECT_EQ(pizza["removed_components"], Json::array({"-suppléments: extra mozzarella"}));
        EXPECT_DOUBLE_EQ(pizza["total"].get<double>(), 12.0) << "10.50 and a 1.50 supplement";

        // Two of them reach the delivery minimum of 15.
        tapAndSettle(app, "basketButton");
        EXPECT_EQ(shownText(app.step({{"cmd", "tree"}}), "orderTotal"), "12.00€");
        tapAndSettle(app, "orderRowIncrement1", 500);
        EXPECT_EQ(shownText(app.step({{"cmd", "tree"}}), "orderTotal"), "24.00€");

        // Delivery without an account asks for one first; 69006 is an area with a 2.5 surcharge.
        tapAndSettle(app, "deliveryButton");
        EXPECT_EQ(app.step({{"cmd", "tree"}})["scene"], "myAccountScene");
        const std::pair<const char*, const char*> account[] = {{"accountName", card ? "Martin" : "Dupont"},
                                                               {"accountFirstName", "Jean"},
                                                               {"accountAdress", "3 rue Neuve"},
                                                               {"accountTown", "Lyon"},
                                                               {"accountPostalCode", "69006"},
                                                               {"accountTelephone", "0601020304"},
                                                               {"accountMail", "jean.dupont@example.com"}};
        for (const auto& [field, text] : account)
            app.step({{"cmd", "type"}, {"field", field}, {"text", text}});
        app.step({{"cmd", "tap"}, {"id", "accountOkButton"}});
        app.waitFor("Your account has been created.");
        settings = readJson(docs / "UserDefaultData.json");
        const std::string accountId = settings["ACCOUNT_ID"];
        EXPECT_EQ(accountId.rfind(card ? "martin69" : "dupont69", 0), 0u) << accountId;
        const Json saved = readJson(docs / "velmora" / "v1.0" / "consumers" / (accountId + ".json"));
        EXPECT_EQ(saved["postalCode"], "69006");
        EXPECT_EQ(saved["account_id"], accountId);
        tapAndSettle(app, "buttonOk", 1500);
        EXPECT_EQ(app.step({{"cmd", "tree"}})["scene"], "orderScene");

        tapAndSettle(app, "deliveryButton");
        EXPECT_EQ(shownText(app.step({{"cmd", "tree"}}), "deliveryPopupMessage"), "Delivery charge: 2.5€");
        app.step({{"cmd", "tap"}, {"id", "deliveryPopupAccept"}});
        // The picker reads the shop's hours from storage first.
        app.waitFor("18:15 - 18:30");
        settle(app);
        tapAndSettle(app, "hourConfirm", 1500);
        const Json confirm = app.step({{"cmd", "tree"}});
        EXPECT_EQ(confirm["scene"], "confirmOrderScene");
        EXPECT_EQ(shownText(confirm, "confirmAddressLine3"), "69006 - Lyon");
        const std::string period = shownText(confirm, "confirmHourText");
        EXPECT_EQ(period, "18:15 - 18:30");
        basket = readJson(orderFolder / "local-basket.json");
        EXPECT_DOUBLE_EQ(basket["data"]["total"].get<double>(), 26.5) << "24 and the 2.5 surcharge";
        EXPECT_EQ(basket["data"]["delivery_hour"], period);
        EXPECT_TRUE(s_peers->keys(messages).empty()) << "nothing is sent before the order button";

        app.step({{"cmd", "tap"}, {"id", "orderButton"}});
        if (card) {
            // The card shop asks for the card before anything is sent.
            app.waitFor("Pay");
            settle(app);
            Json pay = app.step({{"cmd", "tree"}});
            EXPECT_EQ(pay["scene"], "payForOrder");
            EXPECT_EQ(shownText(pay, "payTotal"), "26.50€");
            EXPECT_TRUE(s_peers->keys(messages).empty());
            tapAndSettle(app, "payForOrderButton", 1500);
            EXPECT_EQ(shownText(app.step({{"cmd", "tree"}}), "paymentAmount"), "26.50€");
            const std::pair<const char*, const char*> cardFields[] = {{"cardName", "Jean Dupont"},
                                                                      {"cardNo", "4242424242424242"},
                                                                      {"expMonthTxt", "12"},
                                                                      {"expYearTxt", "30"},
                                                                      {"securityCode", "123"}};
            for (const auto& [field, text] : cardFields)
                app.step({{"cmd", "type"}, {"field", field}, {"text", text}});
            app.step({{"cmd", "tap"}, {"id", "payButton"}});
            app.waitFor("Your card has been accepted.");
            const std::vector<Json> tokens = s_peers->recorded("payment");
            ASSERT_EQ(tokens.size(), 1u) << "one token request";
            const std::string recorded = tokens[0].dump();
            EXPECT_EQ(recorded.find("4242424242424242"), std::string::npos)
                << "the sandbox records no card number";
            tapAndSettle(app, "buttonOk");
        }
        app.waitFor("Thank you, your order has been sent!");
        settings = readJson(docs / "UserDefaultData.json");
        EXPECT_EQ(settings["ORDER_STATUS"], 101);
        const std::vector<std::string> sent = s_peers->keys(messages);
        ASSERT_EQ(sent.size(), 1u);
        const Json message = s_peers->object(sent[0]);
        EXPECT_EQ(message["event_type"], 101);
        EXPECT_EQ(message["sender_id"], accountId);
        EXPECT_EQ(message["delivery_type"], "deliver");
        EXPECT_DOUBLE_EQ(message["data"]["total"].get<double>(), 26.5);
        EXPECT_EQ(message["pay_token_id"].get<std::string>().empty(), !card);
        ++notifications;
        EXPECT_TRUE(runUntil(app, [&] { return s_peers->recorded("push").size() == notifications; }));
        const std::vector<Json> pushes = s_peers->recorded("push");
        ASSERT_EQ(pushes.size(), notifications);
        EXPECT_EQ(pushes.back()["body"]["included_segments"], Json::array({std::string(shop.id) + "Shop"}));

        if (!card) {
            EXPECT_TRUE(runUntil(app, [&] {
                return readJson(docs / "UserDefaultData.json")["ORDER_STATUS"] == 102;
            })) << "the business shop accepts";
        }
    }
}

// The consoles the demo starts watch each shop's event folder.
TEST_F(OrderRoad, EachDemoShopIsWatched)
{
    for (const auto& [shop, folder] :
         {std::pair{"business", "orders-1001"}, std::pair{"card", "orders-1002"}}) {
        const std::string watching = std::string("watching v1.0/pizza-shops/") + folder + "/";
        EXPECT_NE(s_peers->watchOutput(shop, watching).find(watching), std::string::npos) << shop;
    }
}

} // namespace
} // namespace velmora::test
