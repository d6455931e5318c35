// SPDX-License-Identifier: MIT
#include "app/orders/order/OrderJson.h"

#include <limits>

namespace velmora::app::orderJson {

namespace {

// Converts order records and follow-up messages to JSON, and order records back. Writing fills the
// members in a fixed order, which ordered_json preserves. Reading is tolerant: a member that is
// missing or of the wrong type becomes an empty text or no value, and nothing is reported to the
// caller. Small readers apply that rule per type, so fromJson is a plain list of members. Optional
// fields follow two conventions: some are left out when unset, while the event type and the total
// are written as "".
std::string textOf(const json& record, const char* member)
{
    const auto found = record.find(member);
    return found != record.end() && found->is_string() ? found->get<std::string>() : std::string();
}

// Keeps absent and empty apart, so a member left out on writing is still left out after a round
// trip. A member present with a non-text value counts as present and reads as "".
std::optional<std::string> presentTextOf(const json& record, const char* member)
{
    if (!record.contains(member))
        return std::nullopt;
    return textOf(record, member);
}

std::optional<int> codeOf(const json& record, const char* member)
{
    const auto found = record.find(member);
    if (found == record.end() || !found->is_number_integer())
        return std::nullopt;
    const long long code = found->get<long long>();
    if (code < std::numeric_limits<int>::min() || code > std::numeric_limits<int>::max())
        return std::nullopt;
    return static_cast<int>(code);
}

// Whole numbers are accepted as well as fractions, so 12 reads as 12.0. The "" written for an
// unset total is no number and comes back as none.
std::optional<double> amountOf(const json& record, const char* member)
{
    const auto found = record.find(member);
    if (found == record.end() || !found->is_number())
        return std::nullopt;
    return found->get<double>();
}

// Who sends to whom and where the shop's answer is pushed: the members after `event_type` in every
// message about an order.
void addParties(json& record, const std::string& senderId, const std::string& adresseeId,
                const std::optional<std::string>& pushToken, const std::optional<std::string>& pushOs)
{
    record["sender_id"] = senderId;
    record["adressee_id"] = adresseeId;
    // An unset token leaves no member at all, whereas an empty one is written as "".
    if (pushToken)
        record["push_token"] = *pushToken;
    if (pushOs)
        record["push_os"] = *pushOs;
}

} // namespace

json toJson(const Order& order)
{
    json record = json::object();
    // The member is written even without a code; codeOf finds "" to be no integer and gives none
    // again.
    record["event_type"] = order.eventType ? json(*order.eventType) : json("");
    addParties(record, order.senderId, order.adresseeId, order.pushToken, order.pushOs);
    record["pay_token_id"] = order.payTokenId;
    record["shop_Accnt_id"] = order.shopAccntId;
    record["shop_Sub_Flag"] = order.shopSubFlag;
    if (order.deliveryType)
        record["delivery_type"] = *order.deliveryType;
    // This reference points into the record, and ordered_json keeps members in a vector that may
    // move when one is added. New top-level members therefore have to be set before this line.
    json& data = record["data"] = json::object();
    data["order_id"] = order.orderId;
    data["account_id"] = order.accountId;
    data["date"] = order.date;
    data["hour"] = order.hour;
    data["state"] = order.state;
    data["delivery_hour"] = order.deliveryHour;
    data["total"] = order.total ? json(*order.total) : json("");
    data["products"] = toJson(order.lines);
    data["history_date"] = order.historyDate;
    return record;
}

Order fromJson(const json& record)
{
    Order order;
    // Gives a default Order, whose push token and system are empty texts and not unset.
    if (!record.is_object())
        return order;
    order.eventType = codeOf(record, "event_type");
    order.senderId = textOf(record, "sender_id");
    order.adresseeId = textOf(record, "adressee_id");
    // Overwrites the default empty text with no value when the member is absent.
    order.pushToken = presentTextOf(record, "push_token");
    order.pushOs = presentTextOf(record, "push_os");
    order.payTokenId = textOf(record, "pay_token_id");
    order.shopAccntId = textOf(record, "shop_Accnt_id");
    order.shopSubFlag = textOf(record, "shop_Sub_Flag");
    order.deliveryType = presentTextOf(record, "delivery_type");
    const auto data = record.find("data");
    // The members read so far are kept; only the order's own details stay at their defaults.
    if (data == record.end() || !data->is_object())
        return order;
    order.orderId = textOf(*data, "order_id");
    order.accountId = textOf(*data, "account_id");
    order.date = textOf(*data, "date");
    order.hour = textOf(*data, "hour");
    order.state = textOf(*data, "state");
    order.deliveryHour = textOf(*data, "delivery_hour");
    order.total = amountOf(*data, "total");
    // A "products" that is no array gives an empty list, not an error.
    if (const auto products = data->find("products"); products != data->end())
        order.lines = linesOf(*products);
    order.historyDate = textOf(*data, "history_date");
    return order;
}

json toJson(const OrderFollowUp& message)
{
    json record = json::object();
    record["event_type"] = message.code;
    addParties(record, message.senderId, message.adresseeId, message.pushToken, message.pushOs);
    // A braced list of pairs that start with a text becomes a JSON object, here {"order_id":
    // "..."}.
    record["data"] = {{"order_id", message.orderId}};
    return record;
}

json toJson(const std::vector<OrderLine>& lines)
{
    json list = json::array();
    for (const OrderLine& line : lines)
        list.push_back(line.entry());
    return list;
}

std::vector<OrderLine> linesOf(const json& list)
{
    std::vector<OrderLine> lines;
    if (!list.is_array())
        return lines;
    lines.reserve(list.size());
    // Every entry becomes a line, whatever its type, so positions and count match the JSON list.
    for (const json& entry : list)
        lines.emplace_back(entry);
    return lines;
}

} // namespace velmora::app::orderJson
