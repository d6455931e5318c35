// SPDX-License-Identifier: MIT
// The shop prices every order from the content it publishes, over the demo card shop's catalog.
#include "shop/orders/ShopPrices.h"

#include "tests/support/TestPaths.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

using namespace velmora;
using Json = nlohmann::ordered_json;

namespace {

// A small regina with the classic dough, 10.50 €, as the app composes it.
Json regina()
{
    // The digit closing product_id is the place of the size, counted from 1, so "regina1" goes
    // with the Small label and "regina9" below points past the list. With a quantity of 1 the
    // price and the line total are equal, and a test can spoil either one alone.
    return Json::parse(
        R"({"type": "order", "profile": "pizza", "product_id": "regina1", "title": "Pizza Regina",
        "subtitle": "Ham and mushrooms", "variantLabel": "Small", "unit": "26 cm", "price": 10.5, "qty": 1,
        "total": 10.5, "dough": "Classic", "removed_components": []})");
}

// The lunch menu, 14.90 €: a margherita and a can of cola.
Json lunch()
{
    // The choices' own prices, 9 and 2.5, add up to 11.5 and not to 14.9: a menu is sold at its
    // own price. The first choice fills the pizza slot and the second the drink slot, the order
    // the menu test below relies on.
    return Json::parse(R"({"type": "order", "profile": "menu", "product_id": "lunch", "title": "Lunch menu",
        "price": 14.9, "qty": 1, "total": 14.9, "detailItems": [
          {"name": "Margherita", "price": 9, "id": "margherita", "type": "Pizza", "unit": "unit",
           "specialAdd": "26 cm - Classic", "removed_components": [], "dough": "Classic", "variantId": "s"},
          {"name": "Cola", "price": 2.5, "id": "cola", "type": "Drink", "unit": "33 cl", "specialAdd": "Can",
           "variantId": "33cl"}]})");
}

// The total is what the message claims and is not worked out from the products, so a test can make
// the two disagree. No postcode is given, even for a delivery.
shop::OrderMessage newOrder(const Json& products, double total, const std::string& deliveryType = "take")
{
    // Works on a copy, closed by a panel entry that sells nothing, as in the app's own messages.
    Json list = products;
    list.push_back({{"type", "panel"}});
    const Json record = {
        {"event_type", 101},
        {"sender_id", "dupont75"},
        {"adressee_id", "1002"},
        {"delivery_type", deliveryType},
        {"data", {{"order_id", "dupont75_202437_95"}, {"total", total}, {"products", list}}}};
    // Going through text and the parser gives the tests a message read the way a stored one is.
    // JSON has no NaN or infinity, so the rows that need them change the message after this step.
    shop::OrderMessageResult parsed = shop::parseOrderMessage("dupont75_101_202437_95.json", record.dump());
    // A fatal assertion cannot be used in a function that returns a value, so a message that does
    // not parse is reported here and replaced by an empty one below.
    EXPECT_TRUE(parsed.message) << parsed.error;
    return parsed.message ? std::move(*parsed.message) : shop::OrderMessage();
}

// Loads the demo shop's catalog anew for each test, so the expected amounts and names in the tests
// depend on the files under demo/shops/card.
class ShopPricesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        const auto folder = shop::loadShopFolder(test::sourceDir() / "demo/shops/card");
        // A fatal failure in SetUp keeps the test body from running, which is why the tests can
        // use prices without checking it.
        ASSERT_TRUE(folder.ok()) << folder.error;
        std::string error;
        prices = shop::ShopPrices::load(*folder.folder, error);
        ASSERT_TRUE(prices) << error;
    }

    std::optional<shop::ShopPrices> prices;
};

// The customer's app wrote the total: the shop does not believe it.
TEST_F(ShopPricesTest, AHandWrittenMessagePayingOneCentForTenFiftyIsHeldAtTheShopsPrice)
{
    // The line's price and the total agree with each other at 0.01, so nothing inside the message
    // gives it away; the difference shows against the catalog's 10.50.
    const shop::OrderMessageResult parsed = shop::parseOrderMessage("dupont75_101_202437_95.json", R"({
        "event_type": 101, "sender_id": "dupont75", "adressee_id": "1002", "delivery_type": "take",
        "data": {"order_id": "dupont75_202437_95", "total": 0.01, "products": [
          {"type": "order", "profile": "pizza", "product_id": "regina1", "title": "Pizza Regina",
           "variantLabel": "Small", "unit": "26 cm", "price": 0.01, "qty": 1, "total": 0.01, "dough": "Classic"},
          {"type": "panel"}]}})");
    ASSERT_TRUE(parsed.message) << parsed.error;
    const shop::PriceCheck check = prices->check(*parsed.message);
    EXPECT_EQ(check.shopTotal, 10.5);
    EXPECT_EQ(check.messageTotal, 0.01);
    EXPECT_TRUE(check.totalsDiffer());
    ASSERT_TRUE(check.held());
    EXPECT_NE(check.reasonText().find("the message's total 0.01 € is not the shop's 10.50 €"),
              std::string::npos)
        << check.reasonText();
}

// Expected totals come from 14.90 + 10.50 = 25.40. A delivered order at 27.90 implies a charge of
// 2.50 and one at 25.40 a charge of nothing; both are accepted because the delivery area has such
// charges. A total of 10.51 against 10.50 is within the one cent tolerated.
TEST_F(ShopPricesTest, OrdersComposedAsTheAppComposesThemAreTheShopsOwn)
{
    const struct {
        const char* name;
        Json products;
        double total;
        const char* deliveryType;
    } rows[] = {
        {"APizza", Json::array({regina()}), 10.5, "take"},
        {"AMenuAndAPizza", Json::array({lunch(), regina()}), 25.4, "take"},
        {"DeliveredTo69006WithItsSurcharge", Json::array({lunch(), regina()}), 27.9, "deliver"},
        {"DeliveredWhereTheAreaChargesNothing", Json::array({lunch(), regina()}), 25.4, "deliver"},
        {"OneCentOffIsNoReasonToHold", Json::array({regina()}), 10.51, "take"},
    };
    for (const auto& row : rows) {
        const shop::PriceCheck check = prices->check(newOrder(row.products, row.total, row.deliveryType));
        EXPECT_FALSE(check.held()) << row.name << ": " << check.reasonText();
        ASSERT_TRUE(check.shopTotal) << row.name;
        // The margin is a little over one cent, so that the row which is one cent off does not
        // fail on floating-point rounding.
        EXPECT_NEAR(*check.shopTotal, row.total, 0.011) << row.name;
    }
}

// A row expects a shop total where the lines can still be priced and just the claimed amounts are
// wrong, and none where a line cannot be priced from the catalog. The row at 25.38 is two cents
// short, just past the tolerance.
TEST_F(ShopPricesTest, HoldsAnOrderWhoseLinesOrTotalAreNotTheShops)
{
    using Change = std::function<void(shop::OrderMessage&)>;
    // Builds a change that sets one member of the first line. The member and value are captured by
    // copy because the change runs later, after this call has returned.
    const auto line = [](const char* member, Json value) -> Change {
        return [member, value](shop::OrderMessage& m) {
            Json entry = m.lines[0].basketLine.entry();
            entry[member] = value;
            // The edited entry goes into a new OrderLine that replaces the old one.
            m.lines[0].basketLine = app::OrderLine(entry);
        };
    };
    const struct {
        const char* name;
        Change change;
        const char* reason;
        std::optional<double> shopTotal;
    } rows[] = {
        {"NegativeTotal", [](shop::OrderMessage& m) { m.total = -5; },
         "the message's total -5 is not a positive amount", 25.4},
        {"NaNTotal", [](shop::OrderMessage& m) { m.total = NAN; }, "is not a positive amount", 25.4},
        {"TotalTwoCentsShort", [](shop::OrderMessage& m) { m.total = 25.38; },
         "the message's total 25.38 € is not the shop's 25.40 €", 25.4},
        {"UnknownProduct", line("product_id", "hawaii1"), "product \"hawaii1\" is not one the shop sells",
         std::nullopt},
        {"VariantPastTheList", line("product_id", "regina9"), "is not one the shop sells", std::nullopt},
        {"PizzaSoldAsASimpleProduct", line("profile", "simple-product"), "is not one the shop sells",
         std::nullopt},
        {"UnknownKindOfLine", line("profile", "voucher"), "a line of unknown kind \"voucher\"", std::nullopt},
        {"NaNQuantity", line("qty", NAN), "quantity nan is not a whole number", std::nullopt},
        {"ZeroQuantity", line("qty", 0), "quantity 0 is not a whole number", std::nullopt},
        {"NegativeQuantity", line("qty", -2), "quantity -2 is not a whole number", std::nullopt},
        {"FractionalQuantity", line("qty", 0.5), "quantity 0.5 is not a whole number", std::nullopt},
        {"QuantityAsText", line("qty", "1"), "quantity \"1\" is not a whole number", std::nullopt},
        {"QuantityBeyondCharging", line("qty", 1e12), "are beyond what the shop charges", std::nullopt},
        {"ZeroLinePrice", line("price", 0), "line 1 (Pizza Regina): its price 0 is not a positive amount",
         25.4},
        {"NegativeLineTotal", line("total", -10.5), "its total -10.5 is not a positive amount", 25.4},
        {"InfiniteLinePrice", line("price", INFINITY), "its price inf is not a positive amount", 25.4},
        {"SizeItIsNotSoldAs", line("variantLabel", "Large"), "is not sold as \"Large 26 cm\"", std::nullopt},
        {"TitleOfAnotherPizza", line("title", "Pizza Diavola"),
         "product \"regina1\" is not \"Pizza Diavola\"", std::nullopt},
        {"UnknownDough", line("dough", "Deep pan"), "dough \"Deep pan\" is not one of \"Regina\"'s",
         std::nullopt},
        {"UnknownSupplement", line("removed_components", Json::array({"-suppléments: truffle"})),
         "supplement \"truffle\" is not offered on \"Regina\"", std::nullopt},
        {"SupplementsHiddenAmongRemovals", line("removed_components", Json::array({"-ham-suppléments: egg"})),
         "are not a list of removals and supplements", std::nullopt},
        {"DeliveryChargeOfNoArea",
         [](shop::OrderMessage& m) {
             // 26.40 less the products' 25.40 implies a charge of 1.00, which the area does not
             // have. The shop then counts its highest charge: 25.40 + 3.50 = 28.90.
             m.deliveryType = "deliver";
             m.total = 26.4;
         },
         "the delivery charge the total implies is none of the delivery area's; the shop counts its highest, "
         "3.50 €",
         28.9},
        {"DeliveredBelowTheMinimum",
         [](shop::OrderMessage& m) {
             // Dropping the last line, the menu, leaves the regina at 10.50. The total of 10.50
             // implies no delivery charge, so the minimum of 15.00 is what holds the order, and
             // the shop can still price it.
             m.deliveryType = "deliver";
             m.lines.pop_back();
             m.total = 10.5;
         },
         "the products come to 10.50 €, below the delivery minimum of 15.00 €", 10.5},
    };
    for (const auto& row : rows) {
        shop::OrderMessage message = newOrder(Json::array({lunch(), regina()}), 25.4);
        std::swap(message.lines[0], message.lines[1]);
        row.change(message);
        const shop::PriceCheck check = prices->check(message);
        EXPECT_TRUE(check.held()) << row.name;
        EXPECT_NE(check.reasonText().find(row.reason), std::string::npos)
            << row.name << ": " << check.reasonText();
        // Compares optionals: a row without a shop total also requires that the check gives none,
        // rather than a sum of the lines it could price.
        EXPECT_EQ(check.shopTotal, row.shopTotal) << row.name << ": " << check.reasonText();
    }
}

// The menu's price and total stay at 14.90 in these rows, so the reason can come from the choices
// alone. One wrong choice leaves the whole order without a shop total.
TEST_F(ShopPricesTest, HoldsAMenuWhoseChoicesItsSlotsDoNotOffer)
{
    const struct {
        const char* name;
        std::function<void(Json& items)> change;
        const char* reason;
    } rows[] = {
        {"ADrinkTheSlotDoesNotOffer", [](Json& items) { items[1]["id"] = "orange-juice"; },
         "the menu's choice \"Cola\" is not one its slot \"drink\" offers"},
        {"ABottleWhereTheSlotAllowsACan", [](Json& items) { items[1]["variantId"] = "150cl"; },
         "is not one its slot \"drink\" offers"},
        {"APizzaOfAnUnknownDough", [](Json& items) { items[0]["dough"] = "Deep pan"; },
         "dough \"Deep pan\" is not one of \"Margherita\"'s"},
        {"ASlotLeftOut", [](Json& items) { items.erase(1); }, "needs one choice for each of its 2 slots"},
        {"AChoiceNamedAsAnotherProduct", [](Json& items) { items[1]["name"] = "Champagne"; },
         "the menu's choice \"Champagne\" is not one its slot \"drink\" offers"},
    };
    for (const auto& row : rows) {
        // A fresh menu for each row, so that changes do not add up.
        Json menu = lunch();
        row.change(menu["detailItems"]);
        const shop::PriceCheck check = prices->check(newOrder(Json::array({menu}), 14.9));
        EXPECT_TRUE(check.held()) << row.name;
        EXPECT_FALSE(check.shopTotal) << row.name;
        EXPECT_NE(check.reasonText().find(row.reason), std::string::npos)
            << row.name << ": " << check.reasonText();
    }
}

} // namespace
