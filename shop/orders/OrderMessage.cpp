// SPDX-License-Identifier: MIT
#include "shop/orders/OrderMessage.h"

#include "engine/io/JsonBounds.h"
#include "shop/ShopFolder.h"

namespace velmora::shop {

namespace {

using Json = nlohmann::ordered_json;

std::string textOf(const Json& record, const char* member)
{
    const auto found = record.find(member);
    return found != record.end() && found->is_string() ? found->get<std::string>() : std::string();
}

double numberOf(const Json& record, const char* member)
{
    const auto found = record.find(member);
    return found != record.end() && found->is_number() ? found->get<double>() : 0.0;
}

std::string joined(const std::vector<std::string>& parts, const char* separator)
{
    std::string text;
    for (const std::string& part : parts) {
        if (part.empty())
            continue;
        if (!text.empty())
            text += separator;
        text += part;
    }
    return text;
}

std::string fragments(const Json& record, const char* member)
{
    std::string text;
    const auto found = record.find(member);
    if (found == record.end() || !found->is_array())
        return text;
    for (const Json& part : *found) {
        if (part.is_string())
            text += part.get<std::string>();
    }
    return text;
}

OrderLine lineOf(const Json& entry)
{
    OrderLine line;
    line.entry = entry;
    line.title = textOf(entry, "title");
    line.variant = joined({textOf(entry, "variantLabel"), textOf(entry, "unit")}, " ");
    line.dough = textOf(entry, "dough");
    line.changes = fragments(entry, "removed_components");
    if (const auto qty = entry.find("qty"); qty != entry.end() && qty->is_number())
        line.quantity = qty->get<long long>();
    line.price = numberOf(entry, "price");
    line.total = numberOf(entry, "total");
    if (const auto items = entry.find("detailItems"); items != entry.end() && items->is_array()) {
        for (const Json& item : *items) {
            if (!item.is_object())
                continue;
            std::string choice = joined({textOf(item, "type"), textOf(item, "name")}, ": ");
            const std::string detail = joined(
                {textOf(item, "specialAdd"), textOf(item, "dough"), fragments(item, "removed_components")},
                " ");
            if (!detail.empty())
                choice += " (" + detail + ")";
            line.choices.push_back(choice);
        }
    }
    return line;
}

} // namespace

std::string OrderMessage::id() const
{
    const std::string suffix = ".json";
    if (name.size() > suffix.size() && name.compare(name.size() - suffix.size(), suffix.size(), suffix) == 0)
        return name.substr(0, name.size() - suffix.size());
    return name;
}

OrderMessageResult parseOrderMessage(const std::string& name, const std::string& bytes)
{
    const auto refuse = [&](const std::string& why) {
        return OrderMessageResult{std::nullopt, name + ": " + why};
    };
    engine::io::JsonParse parsed = engine::io::parseJson(bytes);
    if (!parsed.ok() || !parsed.value.is_object())
        return refuse(parsed.beyondLimits ? parsed.error : "not a JSON object");
    Json record = std::move(parsed.value);

    OrderMessage message;
    message.name = name;
    const auto code = record.find("event_type");
    if (code == record.end() || !code->is_number_integer())
        return refuse("\"event_type\" must be a whole number");
    message.code = code->get<int>();
    if (message.code != OrderCode::NewOrder && message.code != OrderCode::ProposalAccepted &&
        message.code != OrderCode::Cancelled)
        return refuse("\"event_type\" " + std::to_string(message.code) + " is not a customer's message");
    message.accountId = textOf(record, "sender_id");
    if (!isSafeSegment(message.accountId))
        return refuse("\"sender_id\" must be an account id of letters, digits, '.', '-' and '_'");
    message.shopId = textOf(record, "adressee_id");
    const auto data = record.find("data");
    if (data == record.end() || !data->is_object())
        return refuse("no \"data\" object");
    message.orderId = textOf(*data, "order_id");
    if (message.orderId.empty())
        return refuse("no \"data.order_id\"");

    message.deliveryType = textOf(record, "delivery_type");
    message.payToken = textOf(record, "pay_token_id");
    message.hourPeriod = textOf(*data, "delivery_hour");
    message.dateText = textOf(*data, "history_date");
    if (const auto total = data->find("total"); total != data->end() && total->is_number())
        message.total = total->get<double>();
    if (const auto products = data->find("products"); products != data->end() && products->is_array()) {
        for (const Json& entry : *products) {
            if (entry.is_object() && textOf(entry, "type") == "order")
                message.lines.push_back(lineOf(entry));
        }
    }
    if (message.code == OrderCode::NewOrder && message.lines.empty())
        return refuse("a new order without any product");
    if (message.code == OrderCode::NewOrder && !message.total)
        return refuse("a new order without \"data.total\"");
    message.record = std::move(record);
    return {std::move(message), {}};
}

} // namespace velmora::shop
