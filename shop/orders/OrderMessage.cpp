// SPDX-License-Identifier: MIT
#include "shop/orders/OrderMessage.h"

#include "engine/io/JsonBounds.h"
#include "shop/ShopFolder.h"
#include "shop/orders/MessageNumbers.h"

#include <limits>

namespace velmora::shop {

namespace {

using Json = nlohmann::ordered_json;

// A missing member and one of another type both come back as an empty text, so callers need test
// only for emptiness. A "pay_token_id" of 5, for example, reads as no token at all.
std::string textOf(const Json& record, const char* member)
{
    const auto found = record.find(member);
    return found != record.end() && found->is_string() ? found->get<std::string>() : std::string();
}

// A number member that is there must be one that `read` takes; one that is not leaves `out` as it
// is. Returns why the member is refused, naming it after `path`, or an empty text.
template <typename T, typename Read>
std::string readNumber(const Json& record, const char* member, const std::string& path, T& out,
                       const Read& read)
{
    const auto found = record.find(member);
    // Absence counts as success here, with `out` untouched. A caller that needs the member must
    // check for it separately, as parseOrderMessage does for "event_type" and "data.total".
    if (found == record.end())
        return {};
    const auto number = read(*found);
    if (!number.ok())
        return "\"" + path + member + "\" " + number.problem;
    // The cast narrows to the member's own type, so `read` must already have kept the value within
    // T's range. For an optional<double> it yields a filled optional, which is how a total of 0
    // stays distinct from a missing one.
    out = static_cast<T>(number.value);
    return {};
}

// The bounds come from the type of `out`: an event code must fit an int and a quantity a long
// long, so the cast in readNumber cannot change the value.
template <typename T>
std::string readWholeNumber(const Json& record, const char* member, const std::string& path, T& out)
{
    return readNumber(record, member, path, out, [](const Json& value) {
        return wholeNumber(value, std::numeric_limits<T>::min(), std::numeric_limits<T>::max());
    });
}

template <typename T>
std::string readAmount(const Json& record, const char* member, const std::string& path, T& out)
{
    return readNumber(record, member, path, out, amount);
}

// Empty parts are skipped before the separator is added, so a gap leaves no stray separator:
// {"Large", "33 cm"} gives "Large 33 cm", and {"", "33 cm"} gives "33 cm".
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

// The pieces are joined with nothing between them, so any comma or space must come from the pieces
// themselves: ["- onion", ", + olives"] reads "- onion, + olives". Elements that are not strings
// are passed over.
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

// The product line of an entry; `problem` says why it cannot be read (`path` names the entry).
OrderLine lineOf(const Json& entry, const std::string& path, std::string& problem)
{
    OrderLine line;
    // The basket line takes the whole entry, before the numbers below are checked. A line is
    // therefore usable only when `problem` comes back empty.
    line.basketLine = app::OrderLine(entry);
    line.title = line.basketLine.title();
    line.variant = joined({textOf(entry, "variantLabel"), textOf(entry, "unit")}, " ");
    line.dough = textOf(entry, "dough");
    line.changes = fragments(entry, "removed_components");
    // The first refused number ends the chain, so `problem` names that one and the later amounts
    // keep their 0. An absent number is no problem and also leaves 0.
    problem = readWholeNumber(entry, "qty", path, line.quantity);
    if (problem.empty())
        problem = readAmount(entry, "price", path, line.price);
    if (problem.empty())
        problem = readAmount(entry, "total", path, line.total);
    if (const auto items = entry.find("detailItems"); items != entry.end() && items->is_array()) {
        for (const Json& item : *items) {
            if (!item.is_object())
                continue;
            // With type "Drink" and name "Cola" this gives "Drink: Cola"; without a type it is
            // just "Cola". Extras of the item follow in brackets.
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

// The strict size comparison keeps the subtraction from wrapping on short names and leaves a file
// called just ".json" with its full name instead of an empty id. "a1.json" becomes "a1".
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
    // The reader's reason names a bound, the byte where the text breaks, or a number beyond what a
    // double holds (1e400).
    if (!parsed.ok())
        return refuse(parsed.error);
    if (!parsed.value.is_object())
        return refuse("not a JSON object");
    Json record = std::move(parsed.value);

    OrderMessage message;
    message.name = name;
    // readWholeNumber accepts an absent member, which would leave the code at 0 and blame a value
    // the file never held. Checking first gives the true reason.
    if (!record.contains("event_type"))
        return refuse("\"event_type\" must be a whole number");
    if (const std::string problem = readWholeNumber(record, "event_type", "", message.code); !problem.empty())
        return refuse(problem);
    // The codes 102, 111 and 113 are known to OrderCode but are refused here along with unknown
    // ones, so later code meets just these three.
    if (message.code != OrderCode::NewOrder && message.code != OrderCode::ProposalAccepted &&
        message.code != OrderCode::Cancelled)
        return refuse("\"event_type\" " + std::to_string(message.code) + " is not a customer's message");
    // The sender becomes part of answer file names, so it has to pass as a single path segment
    // before anything else uses it.
    message.accountId = textOf(record, "sender_id");
    if (!isSafeSegment(message.accountId))
        return refuse("\"sender_id\" must be an account id of letters, digits, '.', '-' and '_'");
    message.shopId = textOf(record, "adressee_id");
    const auto data = record.find("data");
    if (data == record.end() || !data->is_object())
        return refuse("no \"data\" object");
    message.orderId = textOf(*data, "order_id");
    // An order id written as a number also ends up here, because textOf turns it into an empty
    // text.
    if (message.orderId.empty())
        return refuse("no \"data.order_id\"");

    message.deliveryType = textOf(record, "delivery_type");
    message.payToken = textOf(record, "pay_token_id");
    message.hourPeriod = textOf(*data, "delivery_hour");
    message.dateText = textOf(*data, "history_date");
    // A missing total passes at this point, since acceptances and cancellations may come without
    // one; new orders are held to it further down.
    if (const std::string problem = readAmount(*data, "total", "data.", message.total); !problem.empty())
        return refuse(problem);
    if (const auto products = data->find("products"); products != data->end() && products->is_array()) {
        for (std::size_t i = 0; i < products->size(); ++i) {
            const Json& entry = (*products)[i];
            // Skipped entries still count in `i`, so the path in a refusal, such as
            // "data.products[2].qty", gives the place in the file's array and not in
            // message.lines.
            if (!entry.is_object() || textOf(entry, "type") != "order")
                continue;
            std::string problem;
            message.lines.push_back(lineOf(entry, "data.products[" + std::to_string(i) + "].", problem));
            if (!problem.empty())
                return refuse(problem);
        }
    }
    // This also catches a products array whose entries were all skipped above. The other two codes
    // may have no lines.
    if (message.code == OrderCode::NewOrder && message.lines.empty())
        return refuse("a new order without any product");
    if (message.code == OrderCode::NewOrder && !message.total)
        return refuse("a new order without \"data.total\"");
    // `data` and `products` point into `record`, so it is handed over only after the last read
    // through them.
    message.record = std::move(record);
    return {std::move(message), {}};
}

} // namespace velmora::shop
