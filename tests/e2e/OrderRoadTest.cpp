// SPDX-License-Identifier: MIT
// The whole road of one order, as a newcomer lives it in the demo.
#include "tests/e2e/AppSession.h"
#include "tests/e2e/DemoPeers.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <initializer_list>
#include <optional>
#include <map>
#include <set>
#include <vector>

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

// Types each text into its field, as the keyboard would.
void typeInto(AppSession& app, std::initializer_list<std::pair<const char*, const char*>> fields)
{
    for (const auto& [field, text] : fields)
        app.step({{"cmd", "type"}, {"field", field}, {"text", text}});
}

Json tree(AppSession& app)
{
    return app.step({{"cmd", "tree"}});
}

// The file names in a bucket listing below a prefix, without it.
std::vector<std::string> namesBelow(const std::vector<std::string>& keys, const std::string& prefix)
{
    std::vector<std::string> names;
    for (const std::string& key : keys)
        if (key.rfind(prefix, 0) == 0)
            names.push_back(key.substr(prefix.size()));
    return names;
}

// The products of a basket file, the panel entry aside, by profile and id.
std::vector<std::string> rowsOf(const Json& order)
{
    std::vector<std::string> rows;
    for (const Json& entry : order["data"]["products"])
        if (entry.value("type", "") == "order")
            rows.push_back(entry.value("profile", "") + ":" + entry.value("product_id", "") + "x" +
                           std::to_string(entry.value("qty", 0)));
    return rows;
}

// One shop's road, with what each step leaves in the files and the peers.
class ShopRoad {
public:
    ShopRoad(DemoPeers& peers, const DemoShop& shop)
        : m_peers(peers)
        , m_shop(shop)
        , m_card(std::string(shop.code) == "demo-card")
        , m_docs(peers.dir() / (std::string("customer-") + shop.code))
        , m_orderFolder(m_docs / "velmora" / "v1.0" / "pizza-shops" / shop.id / "order")
        , m_messages(std::string("v1.0/pizza-shops/orders-") + shop.id + "/")
        , m_answers(std::string("v1.0/pizza-shops/") + shop.id + "/EVENT_CONSUMERS/")
    {
    }

    // At 18:00 every period of the evening is still ahead, whatever the hour of the run.
    void startApp()
    {
        m_app.emplace(m_peers.configFile(), m_docs, std::vector<std::string>{"--clock", "2024-03-07T18:00"});
    }
    void stopApp() { m_app.reset(); }
    AppSession& app() { return *m_app; }
    Json settings() const { return readJson(m_docs / "UserDefaultData.json"); }
    Json basketFile() const { return readJson(m_orderFolder / "local-basket.json"); }
    int status() const { return settings().value("ORDER_STATUS", -1); }
    bool card() const { return m_card; }
    const std::string& accountId() const { return m_accountId; }

    void composeAndSend();
    // Waits for the console's answer to the next message of that code and returns its handled record.
    Json handled(int messageCode, int answerCode);
    void answerDismissedAfterRestart();
    void proposalAcceptedThenConfirmed();
    void orderedAgainFromTheHistory();
    void orderedAgainIsTakenAway();

    std::size_t pushesBefore = 0;

private:
    DemoPeers& m_peers;
    DemoShop m_shop;
    bool m_card;
    std::filesystem::path m_docs;
    std::filesystem::path m_orderFolder;
    std::string m_messages;
    std::string m_answers;
    std::optional<AppSession> m_app;
    std::string m_accountId;
    std::string m_orderId;
    std::string m_tokenId;
    std::set<std::string> m_handled; // the handled records already looked at

    void expectPushes(std::size_t count);
    void expectEnded();
    void dismissAnswerNotice();
};

// The note the app showed last (order sent, new time accepted) lies over the answer's notice until
// its time is up.
void ShopRoad::dismissAnswerNotice()
{
    settle(app(), 4000);
    EXPECT_EQ(shownText(tree(app()), "errorDialogMessage"), "The shop has answered about your order.");
    tapAndSettle(app(), "buttonOk", 1500);
}

void ShopRoad::expectPushes(std::size_t count)
{
    EXPECT_TRUE(runUntil(app(), [&] { return m_peers.recorded("push").size() == pushesBefore + count; }));
    const std::vector<Json> pushes = m_peers.recorded("push");
    ASSERT_EQ(pushes.size(), pushesBefore + count);
    EXPECT_EQ(pushes.back()["body"]["included_segments"], Json::array({std::string(m_shop.id) + "Shop"}));
}

// The shop code, a pizza with a supplement and a menu, the basket, delivery with its surcharge, an hour,
// the account, (card shop) the card with its token, and sent.
void ShopRoad::composeAndSend()
{
    startApp();
    app().waitFor("Enter your shop code", 5000);
    app().step({{"cmd", "type"}, {"field", "placeCode"}, {"text", m_shop.code}});
    app().step({{"cmd", "tap"}, {"id", "buttonOk"}});
    app().waitFor(m_shop.label);
    Json stored = settings();
    EXPECT_EQ(stored["CURRENT_PIZZA_KEY_CODE"], m_shop.id);
    EXPECT_EQ(stored["IS_PIZZA_DATA_SET"], true);

    for (const char* id : {"homeMenuCardButton", "categoryTitle-pizzas", "productTitle-regina",
                           "addIngredientsButton", "ingredientSwitch1", "ingredientOk", "orderButton"}) {
        settle(app());
        app().step({{"cmd", "tap"}, {"id", id}});
    }
    settle(app());
    Json basket = basketFile();
    ASSERT_TRUE(basket.is_object()) << m_orderFolder;
    EXPECT_EQ(basket["data"]["date"], "202437") << "the order's day is the app's clock's";
    EXPECT_EQ(basket["data"]["history_date"], "07 / 03 / 2024");
    ASSERT_GE(basket["data"]["products"].size(), 1u);
    const Json& pizza = basket["data"]["products"][0];
    EXPECT_EQ(pizza["product_id"], "regina2") << "the 30 cm the list shows";
    EXPECT_EQ(pizza["removed_components"], Json::array({"-suppléments: extra mozzarella"}));
    EXPECT_DOUBLE_EQ(pizza["total"].get<double>(), 14.5) << "13.00 and a 1.50 supplement";

    // The lunch menu (14.9): a cola in its drink slot, a regina in its pizza slot.
    for (const char* id : {"backButton", "categoryTitle-menus", "productTitle-lunch", "menuSlot2",
                           "menuProduct1", "menuSlot1", "menuProduct2", "orderButton", "orderButton"})
        tapAndSettle(app(), id);
    EXPECT_EQ(rowsOf(basketFile()), (std::vector<std::string>{"menu:lunchx1", "pizza:regina2x1"}));

    // Two pizzas: the quantity of the pizza's row.
    tapAndSettle(app(), "basketButton");
    EXPECT_EQ(shownText(tree(app()), "orderTotal"), "29.40€");
    tapAndSettle(app(), "orderRowIncrement2", 500);
    EXPECT_EQ(shownText(tree(app()), "orderTotal"), "43.90€");

    // Delivery without an account asks for one first; 69006 is an area with a 2.5 surcharge.
    tapAndSettle(app(), "deliveryButton");
    EXPECT_EQ(tree(app())["scene"], "myAccountScene");
    typeInto(app(), {{"accountName", m_card ? "Martin" : "Dupont"},
                     {"accountFirstName", "Jean"},
                     {"accountAdress", "3 rue Neuve"},
                     {"accountTown", "Lyon"},
                     {"accountPostalCode", "69006"},
                     {"accountTelephone", "0601020304"},
                     {"accountMail", "jean.dupont@example.com"}});
    app().step({{"cmd", "tap"}, {"id", "accountOkButton"}});
    app().waitFor("Your account has been created.");
    stored = settings();
    m_accountId = stored["ACCOUNT_ID"];
    EXPECT_EQ(m_accountId.rfind(m_card ? "martin69" : "dupont69", 0), 0u) << m_accountId;
    const Json saved = readJson(m_docs / "velmora" / "v1.0" / "consumers" / (m_accountId + ".json"));
    EXPECT_EQ(saved["postalCode"], "69006");
    EXPECT_EQ(saved["account_id"], m_accountId);
    // Saved, the delivery the customer chose goes on by itself, to its surcharge.
    tapAndSettle(app(), "buttonOk", 1500);
    EXPECT_EQ(tree(app())["scene"], "orderScene");
    EXPECT_EQ(shownText(tree(app()), "deliveryPopupMessage"), "Delivery charge: 2.5€");
    app().step({{"cmd", "tap"}, {"id", "deliveryPopupAccept"}});
    // The picker reads the shop's hours from storage first.
    app().waitFor("18:15 - 18:30");
    settle(app());
    tapAndSettle(app(), "hourConfirm", 1500);
    const Json confirm = tree(app());
    EXPECT_EQ(confirm["scene"], "confirmOrderScene");
    EXPECT_EQ(shownText(confirm, "confirmAddressLine3"), "69006 - Lyon");
    const std::string period = shownText(confirm, "confirmHourText");
    EXPECT_EQ(period, "18:15 - 18:30");
    basket = basketFile();
    EXPECT_DOUBLE_EQ(basket["data"]["total"].get<double>(), 46.4) << "43.90 and the 2.5 surcharge";
    EXPECT_EQ(basket["data"]["delivery_hour"], period);
    EXPECT_TRUE(m_peers.keys(m_messages).empty()) << "nothing is sent before the order button";

    app().step({{"cmd", "tap"}, {"id", "orderButton"}});
    if (m_card) {
        // The card shop asks for the card before anything is sent.
        app().waitFor("Pay");
        settle(app());
        const Json pay = tree(app());
        EXPECT_EQ(pay["scene"], "payForOrder");
        EXPECT_EQ(shownText(pay, "payTotal"), "46.40€");
        EXPECT_TRUE(m_peers.keys(m_messages).empty());
        tapAndSettle(app(), "payForOrderButton", 1500);
        EXPECT_EQ(shownText(tree(app()), "paymentAmount"), "46.40€");
        typeInto(app(), {{"cardName", "Jean Dupont"},
                         {"cardNo", "4242424242424242"},
                         {"expMonthTxt", "12"},
                         {"expYearTxt", "30"},
                         {"securityCode", "123"}});
        app().step({{"cmd", "tap"}, {"id", "payButton"}});
        app().waitFor("Your card has been accepted.");
        const std::vector<Json> tokens = m_peers.recorded("payment");
        ASSERT_EQ(tokens.size(), 1u) << "one token request";
        m_tokenId = tokens[0].value("token", "");
        EXPECT_EQ(tokens[0]["path"], "/v1/tokens");
        EXPECT_EQ(tokens[0].dump().find("4242424242424242"), std::string::npos)
            << "the sandbox records no card number";
        tapAndSettle(app(), "buttonOk");
    }
    app().waitFor("Thank you, your order has been sent!");
    EXPECT_EQ(status(), 101);
    const Json record = handled(101, m_card ? 111 : 102);
    const Json& message = record["message"];
    EXPECT_EQ(message["event_type"], 101);
    EXPECT_EQ(message["sender_id"], m_accountId);
    EXPECT_EQ(message["delivery_type"], "deliver");
    EXPECT_DOUBLE_EQ(message["data"]["total"].get<double>(), 46.4);
    EXPECT_EQ(message["pay_token_id"], m_tokenId) << "the card shop's order carries its token";
    m_orderId = message["data"]["order_id"];
    EXPECT_EQ(m_orderId.rfind(m_accountId + "_202437_", 0), 0u) << m_orderId;
    expectPushes(1);
}

Json ShopRoad::handled(int messageCode, int answerCode)
{
    const std::string folder = m_messages + "handled/";
    const std::string infix = "_" + std::to_string(messageCode) + "_";
    Json record;
    const bool answered = runUntil(app(), [&] {
        for (const std::string& name : namesBelow(m_peers.keys(folder), folder))
            if (name.find(infix) != std::string::npos && !m_handled.count(name)) {
                record = m_peers.object(folder + name);
                if (record.is_object() && record.contains("answer")) {
                    m_handled.insert(name);
                    return true;
                }
            }
        return false;
    });
    EXPECT_TRUE(answered) << "the console answers the " << messageCode;
    EXPECT_TRUE(runUntil(app(), [&] { return m_peers.keys(m_messages).empty(); }))
        << "the answered message leaves the event folder";
    if (!answered)
        return Json::object();
    EXPECT_EQ(record["answer"]["record"]["event_type"], answerCode);
    // The app takes the answer and deletes it.
    EXPECT_TRUE(runUntil(app(), [&] { return status() == answerCode; })) << "status " << status();
    app().waitFor("The shop has answered about your order.");
    // Beside the notice, what the answer is and for when.
    const std::map<int, std::string> says{
        {102, "Accepted for "}, {111, "New time proposed: "}, {113, "Confirmed for "}};
    const std::string detail = shownText(tree(app()), "errorDialogDetail");
    EXPECT_EQ(detail.rfind(says.at(answerCode), 0), 0u) << detail;
    EXPECT_NE(detail.find("h"), std::string::npos) << "with the period: " << detail;
    if (answerCode == 102) {
        EXPECT_EQ(detail, "Accepted for 18h15 - 18h30");
    }
    EXPECT_TRUE(runUntil(app(), [&] { return m_peers.keys(m_answers).empty(); })) << "the answer is deleted";
    return record;
}

// The order is over: in the history on the device and in storage, the basket emptied, status 0.
void ShopRoad::expectEnded()
{
    EXPECT_TRUE(runUntil(app(), [&] { return status() == 0; })) << "status " << status();
    EXPECT_TRUE(rowsOf(basketFile()).empty()) << basketFile().dump();
    const Json history = readJson(m_orderFolder / "history-basket.json");
    ASSERT_TRUE(history.is_object()) << "no history file";
    ASSERT_EQ(history["list"].size(), 1u);
    const Json& past = history["list"][0];
    EXPECT_EQ(past["data"]["order_id"], m_orderId);
    EXPECT_EQ(past["data"]["history_date"], "07 / 03 / 2024");
    EXPECT_DOUBLE_EQ(past["data"]["total"].get<double>(), 46.4);
    EXPECT_EQ(rowsOf(past), (std::vector<std::string>{"menu:lunchx1", "pizza:regina2x2"}));
    const std::string cloud = std::string("v1.0/pizza-shops/") + m_shop.id + "/order/history-basket.json";
    EXPECT_TRUE(runUntil(app(), [&] { return m_peers.object(cloud).is_object(); })) << "uploaded";
}

// The business shop's acceptance, with the app stopped before its notice was dismissed: the next start
// finishes the order (history, emptied basket, status 0) and says the shop answered.
void ShopRoad::answerDismissedAfterRestart()
{
    stopApp();
    startApp();
    app().waitFor(m_shop.label);
    settle(app());
    EXPECT_TRUE(runUntil(app(), [&] { return status() == 0; })) << "status " << status();
    dismissAnswerNotice();
    EXPECT_EQ(tree(app())["scene"], "homePage");
    expectEnded();
}

// The card shop proposes half an hour later; the customer accepts, the shop confirms and charges.
void ShopRoad::proposalAcceptedThenConfirmed()
{
    dismissAnswerNotice();
    Json sent = tree(app());
    EXPECT_EQ(sent["scene"], "orderScene");
    EXPECT_EQ(shownText(sent, "topBarTitle"), "New time proposed");
    EXPECT_EQ(shownText(sent, "sentOrderMessage"),
              "The shop can't make your order at the time you chose. It suggests instead: 18h45");
    EXPECT_EQ(basketFile()["data"]["delivery_hour"], "18:45");
    EXPECT_TRUE(m_peers.recorded("payment").size() == 1u) << "no charge for a proposal";

    tapAndSettle(app(), "acceptPeriodButton", 1500);
    EXPECT_EQ(tree(app())["scene"], "homePage");
    const Json record = handled(112, 113);
    const Json& acceptance = record["message"];
    EXPECT_EQ(acceptance["sender_id"], m_accountId);
    EXPECT_EQ(acceptance["data"]["order_id"], m_orderId);
    expectPushes(2);

    const std::vector<Json> payments = m_peers.recorded("payment");
    ASSERT_EQ(payments.size(), 2u) << "one token, one charge";
    EXPECT_EQ(payments[1]["path"], "/v1/charges");
    EXPECT_EQ(record["charge"]["amount_cents"], 4640);
    EXPECT_EQ(record["charge"]["id"], payments[1]["charge"]);
    for (const Json& payment : payments)
        EXPECT_EQ(payment.dump().find("4242424242424242"), std::string::npos);

    dismissAnswerNotice();
    EXPECT_EQ(tree(app())["scene"], "homePage");
    expectEnded();
}

// The history lists the order; viewing it leaves the basket alone, "order again" fills it.
void ShopRoad::orderedAgainFromTheHistory()
{
    tapAndSettle(app(), "homeHistoryButton", 1500);
    Json list = tree(app());
    EXPECT_EQ(list["scene"], "historyScene");
    EXPECT_EQ(shownText(list, "historyDate1"), "07 / 03 / 2024");
    EXPECT_EQ(shownText(list, "historyTotal1"), "46.40 € ");
    tapAndSettle(app(), "historyRow1", 1500);
    Json past = tree(app());
    EXPECT_EQ(past["scene"], "orderSceneHistory");
    EXPECT_EQ(shownText(past, "orderTotal"), "43.90€");
    EXPECT_TRUE(rowsOf(basketFile()).empty()) << "viewing a past order keeps the own basket";

    // Each past entry goes to the front of the own basket, which reverses them.
    tapAndSettle(app(), "newOrderButton", 1500);
    EXPECT_EQ(tree(app())["scene"], "orderScene");
    const std::vector<std::string> again{"pizza:regina2x2", "menu:lunchx1"};
    EXPECT_EQ(rowsOf(basketFile()), again);
    EXPECT_EQ(status(), 0);

    // Back to the past order, the history and the home page: the basket stays the one ordered again.
    for (const char* scene : {"orderSceneHistory", "historyScene", "homePage"}) {
        tapAndSettle(app(), "backButton", 1500);
        EXPECT_EQ(tree(app())["scene"], scene);
        EXPECT_EQ(rowsOf(basketFile()), again) << scene;
    }
    tapAndSettle(app(), "homeOrderButton", 1500);
    EXPECT_EQ(shownText(tree(app()), "orderTotal"), "43.90€");
    tapAndSettle(app(), "backButton", 1500);

    // The same past order again over that basket: the pizza's quantities add up, the menu comes in
    // as a second menu.
    tapAndSettle(app(), "homeHistoryButton", 1500);
    tapAndSettle(app(), "historyRow1", 1500);
    EXPECT_EQ(rowsOf(basketFile()), again) << "viewing a past order keeps the own basket";
    tapAndSettle(app(), "newOrderButton", 1500);
    EXPECT_EQ(rowsOf(basketFile()),
              (std::vector<std::string>{"menu:lunchx1", "pizza:regina2x4", "menu:lunchx1"}));
    EXPECT_EQ(shownText(tree(app()), "orderTotal"), "87.80€");
}

// The basket ordered again goes to the shop like any other: taken away this time, without surcharge.
void ShopRoad::orderedAgainIsTakenAway()
{
    tapAndSettle(app(), "takeAwayButton", 1500);
    app().waitFor("18:15 - 18:30");
    settle(app());
    tapAndSettle(app(), "hourConfirm", 1500);
    const Json confirm = tree(app());
    EXPECT_EQ(confirm["scene"], "confirmOrderScene");
    EXPECT_DOUBLE_EQ(basketFile()["data"]["total"].get<double>(), 87.8);
    app().step({{"cmd", "tap"}, {"id", "orderButton"}});
    app().waitFor("Thank you, your order has been sent!");
    EXPECT_EQ(status(), 101);
    const Json record = handled(101, 102);
    const Json& message = record["message"];
    EXPECT_EQ(message["delivery_type"], "take");
    EXPECT_DOUBLE_EQ(message["data"]["total"].get<double>(), 87.8);
    EXPECT_EQ(rowsOf(message), (std::vector<std::string>{"menu:lunchx1", "pizza:regina2x4", "menu:lunchx1"}));
    // Sent within the minute of the first order, it comes under the same name and order id, and is
    // still answered as an order of its own.
    EXPECT_EQ(message["data"]["order_id"], m_orderId);
    dismissAnswerNotice();
    EXPECT_EQ(tree(app())["scene"], "homePage");
    EXPECT_TRUE(runUntil(app(), [&] { return status() == 0; }));
    EXPECT_TRUE(rowsOf(basketFile()).empty()) << basketFile().dump();
    const Json history = readJson(m_orderFolder / "history-basket.json");
    ASSERT_EQ(history["list"].size(), 2u);
    EXPECT_EQ(rowsOf(history["list"][1]), rowsOf(message));
}

// The road on each demo shop, to the end: sent, answered, in the history, ordered again.
TEST_F(OrderRoad, FromTheShopCodeToOrderingAgain)
{
    const DemoShop shops[] = {{"demo", "1001", "Bella Velmora"},
                              {"demo-card", "1002", "Bella Velmora \u2014 Croix-Rousse"}};
    std::size_t pushes = 0;
    for (const DemoShop& shop : shops) {
        SCOPED_TRACE(shop.code);
        ShopRoad road(*s_peers, shop);
        road.pushesBefore = pushes;
        road.composeAndSend();
        if (HasFatalFailure())
            return;
        if (road.card())
            road.proposalAcceptedThenConfirmed();
        else
            road.answerDismissedAfterRestart();
        if (HasFatalFailure())
            return;
        road.orderedAgainFromTheHistory();
        if (!road.card())
            road.orderedAgainIsTakenAway();
        pushes = s_peers->recorded("push").size();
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
