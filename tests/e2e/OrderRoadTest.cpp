// SPDX-License-Identifier: MIT
// The whole road of one order, as a newcomer lives it in the demo.
#include "tests/e2e/AppSession.h"
#include "tests/e2e/DemoPeers.h"

#include <gtest/gtest.h>

#include <fstream>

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

// The customer's road on each demo shop, as far as the app has screens for it: the shop code, the
// home page, a pizza with a supplement into the basket, the basket view, then the account step.
TEST_F(OrderRoad, FromTheShopCodeToTheAccountStep)
{
    const DemoShop shops[] = {{"demo", "1001", "Bella Velmora"},
                              {"demo-card", "1002", "Bella Velmora \u2014 Croix-Rousse"}};
    for (const DemoShop& shop : shops) {
        SCOPED_TRACE(shop.code);
        const std::filesystem::path docs = s_peers->dir() / (std::string("customer-") + shop.code);
        // At 18:00 every period of the evening is still ahead, whatever the hour of the run.
        AppSession app(s_peers->configFile(), docs, {"--clock", "2024-03-07T18:00"});
        app.waitFor("Enter your shop code", 5000);
        app.step({{"cmd", "type"}, {"field", "placeCode"}, {"text", shop.code}});
        app.step({{"cmd", "tap"}, {"id", "buttonOk"}});
        app.waitFor(shop.label);
        const Json settings = readJson(docs / "UserDefaultData.json");
        EXPECT_EQ(settings["CURRENT_PIZZA_KEY_CODE"], shop.id);
        EXPECT_EQ(settings["IS_PIZZA_DATA_SET"], true);

        for (const char* id : {"homeMenuCardButton", "categoryTitle-pizzas", "productTitle-regina",
                               "addIngredientsButton", "ingredientSwitch1", "ingredientOk", "orderButton"}) {
            app.step({{"cmd", "advance"}, {"ms", 1000}});
            app.step({{"cmd", "tap"}, {"id", id}});
        }
        app.step({{"cmd", "advance"}, {"ms", 1000}});
        const std::filesystem::path basketFile =
            docs / "velmora" / "v1.0" / "pizza-shops" / shop.id / "order" / "local-basket.json";
        const Json basket = readJson(basketFile);
        ASSERT_TRUE(basket.is_object()) << basketFile;
        const Json& data = basket["data"];
        EXPECT_EQ(data["date"], "202437") << "the order's day is the app's clock's";
        EXPECT_EQ(data["history_date"], "07 / 03 / 2024");
        ASSERT_GE(data["products"].size(), 1u);
        const Json& pizza = data["products"][0];
        EXPECT_EQ(pizza["product_id"], "regina1");
        EXPECT_EQ(pizza["qty"], 1);
        EXPECT_EQ(pizza["removed_components"], Json::array({"-suppléments: extra mozzarella"}));
        EXPECT_DOUBLE_EQ(pizza["total"].get<double>(), 12.0) << "10.50 and a 1.50 supplement";

        app.step({{"cmd", "tap"}, {"id", "basketButton"}});
        app.step({{"cmd", "advance"}, {"ms", 1000}});
        const Json view = app.step({{"cmd", "tree"}});
        EXPECT_EQ(view["scene"], "orderScene");
        std::string total;
        for (const Json& object : view["objects"])
            if (object["id"] == "orderTotal")
                total = object["text"];
        EXPECT_EQ(total, "12.00€");

        // Nothing was sent yet: no order in the shop's folder, no token, no notification.
        EXPECT_TRUE(s_peers->keys(std::string("v1.0/pizza-shops/orders-") + shop.id + "/").empty());
    }
    EXPECT_TRUE(s_peers->recorded("payment").empty());
    EXPECT_TRUE(s_peers->recorded("push").empty());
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
