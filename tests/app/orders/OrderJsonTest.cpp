// SPDX-License-Identifier: MIT
// The order's JSON form: what the app wrote reads back and writes again byte for byte, and what comes
// from elsewhere in another shape reads soundly.
#include "app/orders/order/OrderJson.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace velmora::app {
namespace {

using json = nlohmann::ordered_json;

// Passes order records through fromJson and toJson and compares the resulting text, so the order
// of members and the form of numbers count as much as the values. Recorded files supply most
// records, and variants are derived from them by dropping or changing a member. Other tests feed
// in records of the wrong shape, which must give empty fields instead of an exception, and change
// single basket lines in place. The ordered JSON type is essential, as the default one sorts
// members by name.
std::string pinned(const std::string& name)
{
    std::ifstream in(std::filesystem::path(VELMORA_ORDER_GOLDEN) / name, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

std::string roundTrip(const std::string& bytes)
{
    // A recorded file that cannot be opened gives an empty text, on which parse throws, so a
    // missing file cannot pass as a match.
    return orderJson::toJson(orderJson::fromJson(json::parse(bytes))).dump();
}

json withoutMember(json record, const char* member)
{
    // The record is taken by value, so the caller's copy keeps the member and can serve for
    // further rows.
    record.erase(member);
    return record;
}

TEST(OrderJson, WhatTheAppWroteWritesAgainByteForByte)
{
    const json sent = json::parse(pinned("message-101.json"));
    const struct {
        const char* name;
        std::string bytes;
    } rows[] = {
        {"the basket after a simple product", pinned("basket-simple.json")},
        {"the basket after a pizza with removals and supplements", pinned("basket-pizza.json")},
        {"the basket after a menu", pinned("basket-menu.json")},
        {"the basket with its period", pinned("basket-period.json")},
        {"the basket with a delivery surcharge", pinned("basket-delivery.json")},
        {"the basket of the order sent", pinned("basket-sent.json")},
        {"the basket with the shop's period", pinned("basket-proposed.json")},
        {"the emptied basket", pinned("basket-cancelled.json")},
        {"the new order's message", pinned("message-101.json")},
        {"the history's record", json::parse(pinned("history-confirmed.json"))["list"][0].dump()},
        {"a device without a push id", withoutMember(sent, "push_token").dump()},
        {"a device that refused pushes", withoutMember(withoutMember(sent, "push_token"), "push_os").dump()},
        {"a cancelled order's code",
         [&sent] {
             // Works on a copy, since the other rows are built from the same message. A code of 0
             // must be written as 0, not as the empty text of an order without a code.
             json record = sent;
             record["event_type"] = 0;
             return record.dump();
         }()},
    };
    for (const auto& row : rows)
        EXPECT_EQ(roundTrip(row.bytes), row.bytes) << row.name;
}

TEST(OrderJson, AFreshOrderIsTheEmptyRecord)
{
    // An order without a code or a total writes them as empty texts, not as 0 or null. Both push
    // members are present but empty, which differs from the records above where they are absent.
    EXPECT_EQ(
        orderJson::toJson(Order()).dump(),
        R"({"event_type":"","sender_id":"","adressee_id":"","push_token":"","push_os":"","pay_token_id":"",)"
        R"("shop_Accnt_id":"","shop_Sub_Flag":"","data":{"order_id":"","account_id":"","date":"","hour":"",)"
        R"("state":"","delivery_hour":"","total":"","products":[],"history_date":""}})");
}

TEST(OrderJson, LinesKeepTheirEntryAsTheComposerWroteIt)
{
    // Lines of the shop's and the basket view's fixtures, and entries of other shapes a file may hold.
    const char* rows[] = {
        R"({"type":"order","profile":"pizza","product_id":"margherita2","title":"Margherita","subtitle":"",)"
        R"("variantLabel":"Large","unit":"33 cm","price":13,"qty":2,"total":26,"dough":"Thin",)"
        R"("removed_components":["-basil","-suppléments: olives"]})",
        R"({"type":"order","profile":"menu","product_id":"duo","title":"Duo","price":15,"qty":1,"total":15,)"
        R"("detailItems":[{"name":"Margherita","price":9,"id":"margherita","type":"Pizza","unit":"unit",)"
        R"("specialAdd":" - Thin","removed_components":[],"dough":"Thin","variantId":"m"}]})",
        R"({"type":"order","profile":"simple-product","product_id":11,"title":"Cola","price":"2.5","qty":1.0})",
        R"({"type":"panel"})",
        R"("not a line")",
        R"(5)",
    };
    json list = json::array();
    for (const char* row : rows)
        list.push_back(json::parse(row));
    // The entries must keep their own types: product_id 11 stays a number, price "2.5" a text and
    // qty 1.0 does not become 1. Even entries that are no objects keep their place.
    EXPECT_EQ(orderJson::toJson(orderJson::linesOf(list)).dump(), list.dump());
}

TEST(OrderJson, ARecordOfAnotherShapeReadsSoundly)
{
    EXPECT_EQ(orderJson::fromJson(json("a text")), Order());
    EXPECT_EQ(orderJson::fromJson(json::array()), Order());
    EXPECT_TRUE(orderJson::fromJson(json::parse(R"({"data": []})")).lines.empty());
    EXPECT_TRUE(
        orderJson::fromJson(json::parse(R"({"data": {"products": {"type": "order"}}})")).lines.empty());

    const Order odd = orderJson::fromJson(json::parse(
        R"({"event_type": "101", "sender_id": 7, "push_token": 5, "data": {"order_id": ["x"], "total": "12",)"
        R"("state": 3, "delivery_hour": null, "products": [{"type": "order", "qty": 2}, 4]}})"));
    // The text "101" is not taken for the number 101, so there is no code at all.
    EXPECT_FALSE(odd.eventType);
    EXPECT_EQ(odd.senderId, "");
    EXPECT_EQ(odd.pushToken, "") << "there, but not a text";
    EXPECT_FALSE(odd.pushOs) << "not there";
    EXPECT_EQ(odd.orderId, "");
    EXPECT_FALSE(odd.total);
    EXPECT_EQ(odd.state, "");
    EXPECT_EQ(odd.deliveryHour, "");
    ASSERT_EQ(odd.lines.size(), 2u);
    // Counts order lines, not quantities: the line with qty 2 counts once, and the bare 4 is kept
    // but not counted.
    EXPECT_EQ(odd.productCount(), 1u);
    EXPECT_EQ(odd.lines[1].kind(), OrderLine::Kind::Other);

    // Neither number fits a 32-bit int, whose largest value is 2147483647; they are dropped
    // instead of being cut to some other code.
    EXPECT_FALSE(orderJson::fromJson(json::parse(R"({"event_type": 1e30})")).eventType);
    EXPECT_FALSE(orderJson::fromJson(json::parse(R"({"event_type": 99999999999})")).eventType);
}

TEST(OrderLine, TypedMembersReadAndChangeTheEntryInPlace)
{
    OrderLine line(json::parse(R"({"type":"order","profile":"pizza","product_id":12,"title":"Regina",)"
                               R"("price":4.5,"qty":2,"total":9,"dough":"Fine"})"));
    EXPECT_TRUE(line.isOrder());
    EXPECT_FALSE(line.isMenu());
    EXPECT_EQ(line.profile(), "pizza");
    EXPECT_EQ(line.productIdText(), "12");
    EXPECT_EQ(line.title(), "Regina");
    EXPECT_EQ(line.quantity(), 2);
    EXPECT_TRUE(line.hasWholeQuantity());
    line.setQuantity(3);
    line.setTotal(13.5);
    // Only the two values change, each at its old place, and product_id is still a number although
    // productIdText gave it as text.
    EXPECT_EQ(line.entry().dump(), R"({"type":"order","profile":"pizza","product_id":12,"title":"Regina",)"
                                   R"("price":4.5,"qty":3,"total":13.5,"dough":"Fine"})");

    OrderLine whole(json{{"qty", 2}});
    whole.addQuantityOf(json{{"qty", 1}});
    EXPECT_EQ(whole.entry()["qty"].dump(), "3") << "whole numbers stay whole";
    OrderLine counted(json{{"qty", 2}});
    // Adding 0.5 to 2 has to switch to a fraction; staying with whole numbers would lose the half.
    counted.addQuantityOf(json{{"qty", 0.5}});
    EXPECT_EQ(counted.entry()["qty"].dump(), "2.5");

    // priceAsGiven also reads a number out of a text, while price accepts only a real number.
    EXPECT_EQ(OrderLine(json{{"price", "2.50"}}).priceAsGiven(), 2.5);
    EXPECT_FALSE(OrderLine(json{{"price", "2.50"}}).price()) << "a text is what older entries give";
    EXPECT_FALSE(OrderLine(json{{"price", "cheap"}}).priceAsGiven());
    OrderLine notALine(json(5));
    // Setting a member on a bare number would throw in the JSON library, so the line has to leave
    // such an entry alone.
    notALine.setQuantity(2);
    EXPECT_EQ(notALine.entry(), json(5));
}

} // namespace
} // namespace velmora::app
