// SPDX-License-Identifier: MIT
#include "shop/orders/OrderMessage.h"

#include "shop/orders/OrderDesk.h"
#include "shop/orders/ShopPrices.h"
#include "tests/shop/MemoryStore.h"

#include <gtest/gtest.h>

using namespace velmora;
using Json = nlohmann::ordered_json;

namespace {

// A new order of one line, with the numbers the app writes; the rows change one of them.
std::string newOrderWith(const std::string& code, const std::string& qty, const std::string& price,
                         const std::string& lineTotal, const std::string& total)
{
    // The values are pasted in as raw JSON text, not as C++ numbers, so that a row can hold 2.0,
    // 1e400 or a quoted "2" exactly as it would arrive. The panel's qty is text that would be
    // refused if it were read, so a message that parses also shows that panels are skipped.
    return R"({"event_type": )" + code + R"(, "sender_id": "dupont75", "adressee_id": "7",
        "data": {"order_id": "dupont75_202437_95", "total": )" +
           total + R"(, "products": [
          {"type": "order", "title": "Calzone", "qty": )" +
           qty + R"(, "price": )" + price + R"(, "total": )" + lineTotal + R"(},
          {"type": "panel", "qty": "not read"}]}})";
}

TEST(OrderMessage, NumbersThatDoNotFitAreRefusedWithTheReason)
{
    struct Case {
        const char* name;
        // The defaults make a valid order, 2 × 6.25 = 12.5. A row names just the field it changes,
        // so a refusal can be traced to that field.
        std::string code = "101", qty = "2", price = "6.25", lineTotal = "12.5", total = "12.5";
        const char* refusal; // nullptr: taken
    };
    // Quantities must fit a signed 64-bit integer: 2^63 - 1 is taken, 2^63 is not, and -2^63 still
    // fits. The two wrapping codes are 2^32 + 101 and -2^32 + 101; cut to 32 bits, both would
    // become 101 and pass for a new order. 1e400 fails inside the JSON parser, so its reason names
    // no field. The line total 9.1e13 would be 9.1e15 cents, which 64 bits could hold, so money
    // has a tighter limit than quantities.
    const Case cases[] = {
        {.name = "as the app writes them", .refusal = nullptr},
        {.name = "integral quantity written as a decimal", .qty = "2.0", .refusal = nullptr},
        {.name = "code written as a decimal", .code = "101.0", .refusal = nullptr},
        {.name = "largest quantity", .qty = "9223372036854775807", .refusal = nullptr},
        {.name = "huge quantity",
         .qty = "1e300",
         .refusal = R"("data.products[0].qty" 1e+300 is out of range)"},
        {.name = "quantity just past the range",
         .qty = "9223372036854775808",
         .refusal = R"("data.products[0].qty" 9223372036854775808 is out of range)"},
        {.name = "quantity at 2^63 as a decimal",
         .qty = "9.223372036854775808e18",
         .refusal = "\"data.products[0].qty\" 9.223372036854776e+18 is out of range"},
        {.name = "most negative quantity", .qty = "-9223372036854775808", .refusal = nullptr},
        {.name = "quantity below the range",
         .qty = "-9.3e18",
         .refusal = "\"data.products[0].qty\" -9.3e+18 is out of range"},
        {.name = "fractional quantity",
         .qty = "1.5",
         .refusal = R"("data.products[0].qty" must be a whole number, not 1.5)"},
        {.name = "quantity as text",
         .qty = R"("2")",
         .refusal = R"("data.products[0].qty" must be a whole number, not string)"},
        {.name = "quantity as a flag",
         .qty = "true",
         .refusal = R"("data.products[0].qty" must be a whole number, not boolean)"},
        {.name = "null quantity",
         .qty = "null",
         .refusal = R"("data.products[0].qty" must be a whole number, not null)"},
        {.name = "code wrapping round to 101",
         .code = "4294967397",
         .refusal = R"("event_type" 4294967397 is out of range)"},
        {.name = "code wrapping round from below",
         .code = "-4294967195",
         .refusal = R"("event_type" -4294967195 is out of range)"},
        {.name = "fractional code",
         .code = "101.5",
         .refusal = R"("event_type" must be a whole number, not 101.5)"},
        {.name = "code as text",
         .code = R"("101")",
         .refusal = R"("event_type" must be a whole number, not string)"},
        {.name = "code beyond a double", .code = "1e400", .refusal = "number overflow"},
        {.name = "total beyond a double", .total = "-1e400", .refusal = "number overflow"},
        {.name = "total whose cents do not fit",
         .total = "1e300",
         .refusal = R"("data.total" 1e+300 is out of range)"},
        {.name = "total as text",
         .total = R"("12.5")",
         .refusal = R"("data.total" must be a number, not string)"},
        {.name = "line price as an object",
         .price = "{}",
         .refusal = R"("data.products[0].price" must be a number, not object)"},
        {.name = "line total beyond the cents",
         .lineTotal = "9.1e13",
         .refusal = R"("data.products[0].total" 91000000000000.0 is out of range)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const shop::OrderMessageResult parsed = shop::parseOrderMessage(
            "dupont75_101_202437_95.json", newOrderWith(c.code, c.qty, c.price, c.lineTotal, c.total));
        if (!c.refusal) {
            ASSERT_TRUE(parsed.message) << parsed.error;
            // This also covers the code written as 101.0, which must end up as the same order
            // code.
            EXPECT_EQ(parsed.message->code, shop::OrderCode::NewOrder);
            // Two products go in and one line comes out, because the panel is dropped.
            ASSERT_EQ(parsed.message->lines.size(), 1u);
            continue;
        }
        EXPECT_FALSE(parsed.message);
        // A result of 0 from rfind means that the error starts with the message's name; the reason
        // may stand anywhere after it.
        EXPECT_EQ(parsed.error.rfind("dupont75_101_202437_95.json: ", 0), 0u) << parsed.error;
        EXPECT_NE(parsed.error.find(c.refusal), std::string::npos) << parsed.error;
    }
}

TEST(OrderMessage, TakesTheNumbersItReads)
{
    // The four numbers differ from one another, so a value stored in the wrong field would show.
    const shop::OrderMessageResult parsed =
        shop::parseOrderMessage("a.json", newOrderWith("101", "9223372036854775807", "0.5", "-3", "17"));
    ASSERT_TRUE(parsed.message) << parsed.error;
    // A double cannot hold 2^63 - 1 and would round it to 2^63, so this equality needs the
    // quantity to stay an integer all the way.
    EXPECT_EQ(parsed.message->lines[0].quantity, 9223372036854775807);
    EXPECT_EQ(parsed.message->lines[0].price, 0.5);
    // A negative line total is taken: parsing checks types and ranges, not whether the amounts
    // make sense.
    EXPECT_EQ(parsed.message->lines[0].total, -3);
    EXPECT_EQ(parsed.message->total, 17);
}

// What the shop cannot read stays where the customer's app put it, listed with the reason.
TEST(OrderMessage, ARefusedMessageIsListedAndKept)
{
    const std::string key = "v1.0/pizza-shops/orders-7/dupont75_101_202437_95.json";
    const std::string body = newOrderWith("101", "1e300", "1", "1", "1");
    test::MemoryStore store;
    store.objects[key] = {body, {}};
    const shop::ShopPrices noPrices; // unread messages are never priced
    shop::OrderDesk desk(store, "7", "orders-7", noPrices);

    const shop::OrderDesk::Open open = desk.openMessages();
    // One unreadable message does not fail the look as a whole; it is listed apart from the
    // others.
    ASSERT_TRUE(open.ok) << open.error;
    EXPECT_TRUE(open.messages.empty());
    ASSERT_EQ(open.unreadable.size(), 1u);
    EXPECT_EQ(open.unreadable[0],
              R"(dupont75_101_202437_95.json: "data.products[0].qty" 1e+300 is out of range)");
    // Looking the message up by its id gives the same text, so whoever tries to answer it learns
    // the same reason.
    EXPECT_EQ(desk.find("dupont75_101_202437_95").error, open.unreadable[0]);
    // Neither the look nor the lookup has moved, rewritten or deleted the message.
    ASSERT_EQ(store.objects.size(), 1u);
    EXPECT_EQ(store.objects[key].body, body);
}

} // namespace
