// SPDX-License-Identifier: MIT
// A customer's basket built by touch in the built app on the demo shop: a pizza with an ingredient
// taken off and two supplements, a drink and a lunch menu, then the basket file as the order will
// carry it.
#include "tests/e2e/DriveSession.h"

#include <cmath>

namespace velmora::test {
namespace {

using BasketSession = DriveSession;
using json = nlohmann::ordered_json;

/// A touch on the object, then time for the slide or the dialog it starts.
void tap(std::vector<std::string>& commands, const std::string& id, int ms = 700)
{
    commands.push_back(json{{"cmd", "tap"}, {"id", id}}.dump());
    commands.push_back(json{{"cmd", "advance"}, {"ms", ms}}.dump());
}

/// True when the amount is stored as a whole number of cents would be (12.3, never 12.299999999999999).
bool inCents(const json& amount)
{
    return amount.is_number() && amount.get<double>() == std::round(amount.get<double>() * 100) / 100;
}

/// The basket entry of that profile (the basket keeps its own order of entries).
json entryOf(const json& products, const std::string& profile)
{
    for (const json& entry : products)
        if (entry.value("profile", "") == profile)
            return entry;
    return json();
}

TEST_F(BasketSession, PizzaDrinkAndMenuLandInTheBasketFileWithTheirPricesAndTotal)
{
    std::vector<std::string> commands{
        R"({"cmd":"wait","text":"Enter your shop code","timeout_ms":5000})",
        R"({"cmd":"type","field":"placeCode","text":"demo"})", R"({"cmd":"tap","id":"buttonOk"})",
        R"({"cmd":"wait","text":"Bella Velmora","timeout_ms":20000})", R"({"cmd":"advance","ms":500})"};
    tap(commands, "homeMenuCardButton");
    // A margherita at the 30 cm its row shows (11.5), without basil, with extra mozzarella (1.5) and
    // ham (1.5).
    tap(commands, "categoryTitle-pizzas");
    tap(commands, "productTitle-margherita");
    tap(commands, "deleteIngredientsButton");
    tap(commands, "ingredientSwitch3");
    tap(commands, "ingredientOk");
    tap(commands, "addIngredientsButton");
    tap(commands, "ingredientSwitch1");
    tap(commands, "ingredientSwitch2");
    tap(commands, "ingredientOk");
    tap(commands, "orderButton", 1000);
    // A small cola (2.5).
    tap(commands, "backButton", 1000);
    tap(commands, "categoryTitle-drinks");
    tap(commands, "productTitle-cola");
    tap(commands, "variantPlus1", 100);
    tap(commands, "orderButton", 1000);
    // The lunch menu (14.9): its drink slot with a cola, its pizza slot with a regina.
    tap(commands, "backButton", 1000);
    tap(commands, "categoryTitle-menus");
    tap(commands, "productTitle-lunch");
    tap(commands, "menuSlot2");
    tap(commands, "menuProduct1");
    tap(commands, "menuSlot1");
    tap(commands, "menuProduct2");
    tap(commands, "orderButton");
    tap(commands, "orderButton", 1000);
    commands.push_back(R"({"cmd":"tree"})");
    commands.push_back(R"({"cmd":"quit"})");

    const auto answers = drive(commands);
    ASSERT_EQ(answers.size(), commands.size());
    for (std::size_t i = 0; i < answers.size(); ++i)
        EXPECT_TRUE(answers[i]["ok"].get<bool>()) << commands[i] << " -> " << answers[i].dump();
    EXPECT_EQ(answers[answers.size() - 2]["scene"], "categoriesCardScene");

    const auto file = docs / "velmora/v1.0/pizza-shops/1001/order/local-basket.json";
    ASSERT_TRUE(std::filesystem::exists(file));
    const json order = json::parse(std::ifstream(file));
    const json& products = order["data"]["products"];
    ASSERT_EQ(products.size(), 4u) << products.dump(1);

    EXPECT_EQ(products[3], json({{"type", "panel"}}));

    const json pizza = entryOf(products, "pizza");
    EXPECT_EQ(pizza["profile"], "pizza");
    EXPECT_EQ(pizza["product_id"], "margherita2");
    EXPECT_EQ(pizza["qty"], 1);
    EXPECT_EQ(pizza["price"], 14.5);
    EXPECT_EQ(pizza["removed_components"],
              json::array({"-without basil", "-suppléments: extra mozzarella", ", ham"}));

    const json drink = entryOf(products, "simple-product");
    EXPECT_EQ(drink["product_id"], "cola1");
    EXPECT_EQ(drink["qty"], 1);
    EXPECT_EQ(drink["total"], 2.5);

    const json menu = entryOf(products, "menu");
    EXPECT_EQ(menu["product_id"], "lunch");
    EXPECT_EQ(menu["price"], 14.9);
    EXPECT_EQ(menu["qty"], 1);
    ASSERT_EQ(menu["detailItems"].size(), 2u);
    EXPECT_EQ(menu["detailItems"][0]["id"], "regina");
    EXPECT_EQ(menu["detailItems"][1]["id"], "cola");

    for (const json& entry : {pizza, drink, menu})
        for (const char* amount : {"price", "total"})
            EXPECT_TRUE(inCents(entry[amount])) << amount << " of " << entry.dump();
    EXPECT_TRUE(inCents(order["data"]["total"])) << order["data"].dump();
    EXPECT_DOUBLE_EQ(order["data"]["total"].get<double>(), 14.5 + 2.5 + 14.9);
}

} // namespace
} // namespace velmora::test
