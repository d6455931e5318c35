// SPDX-License-Identifier: MIT
#include "app/screens/compose/BasketLines.h"

#include "app/content/catalog/PriceText.h"
#include "app/core/DataContext.h"
#include "app/core/Enumerations.h"
#include "app/core/EventPayloads.h"
#include "app/core/SettingsKeys.h"
#include "app/orders/order/Order.h"
#include "engine/runtime/EventBus.h"

namespace velmora::app::basketLines {

// Builds the JSON line of a simple product, sends entries to the basket module as an event, and
// answers questions about what the basket already holds. Entries leave through sendToBasket, while
// the lookups read a list the caller passes in. Several lookups match on the title, so they have
// to be asked with the same productTitle text that simpleProductLine wrote into the line.
std::string productTitle(const Product& product)
{
    return product.detail_title.value_or(product.title);
}

json simpleProductLine(const Product& product, std::size_t position, const std::string& subtitle, int qty)
{
    const std::vector<Variant> variants = variantListOf(product);
    // Positions count from 1; at() throws std::out_of_range for one past the end, and for 0 too,
    // as the unsigned subtraction wraps around.
    const Variant& variant = variants.at(position - 1);
    // Rounded before use, so the total is worked out from the very price the line carries.
    const double price = roundToCents(variant.price.value_or(0));
    json line = json::object();
    line["type"] = "order";
    line["profile"] = "simple-product";
    line["product_id"] = lineProductId(product, position);
    line["title"] = productTitle(product);
    line["subtitle"] = subtitle;
    line["variantLabel"] = variant.title.value_or("");
    line["unit"] = variant.unit.value_or("");
    line["price"] = price;
    line["qty"] = qty;
    line["total"] = pricing::lineTotal(price, qty);
    return line;
}

std::string amountText(double amount)
{
    // An amount that rounds to nothing, such as 0.004, and a negative one both read "0€".
    return roundToCents(amount) <= 0 ? "0€" : fillZero(amount) + "€";
}

void sendToBasket(engine::EventBus& events, json entry, bool menu)
{
    const events::OnUpdateBasket payload{std::move(entry), orderState::building, menu};
    events.dispatch(events::OnUpdateBasket::eventName, payload.toRecord());
}

bool otherOrderInProgress(const DataContext& data)
{
    const std::optional<json> status = data.getUserDefault(settingsKeys::orderStatus);
    if (!status || status->is_null())
        return false;
    // The status may be stored as a number or as its text; a value of another type counts as an
    // open order.
    if (status->is_number())
        return status->get<double>() != eventType::noOrder;
    if (status->is_string())
        return status->get<std::string>() != std::to_string(eventType::noOrder);
    return true;
}

double basketTotalOf(const std::vector<OrderLine>& basket, const std::string& title)
{
    double total = 0;
    for (const OrderLine& line : basket)
        if (line.isOrder() && line.title() == title)
            total += line.total().value_or(0);
    return roundToCents(total);
}

int basketQuantityOf(const std::vector<OrderLine>& basket, const std::string& title,
                     const std::string& productId)
{
    // The first match with a quantity wins; a matching line without one is passed over. Comparing
    // as JSON keeps types apart: the number 12 is not the text "12".
    for (const OrderLine& line : basket)
        if (line.isOrder() && line.title() == title && line.productId() == json(productId) && line.quantity())
            return static_cast<int>(*line.quantity());
    return 0;
}

bool basketHolds(const std::vector<OrderLine>& basket, const std::string& title)
{
    for (const OrderLine& line : basket)
        if (line.isOrder() && line.title() == title && line.quantity().value_or(0) > 0)
            return true;
    return false;
}

bool hasEntries(const std::vector<OrderLine>& basket)
{
    return entryCount(basket) > 0;
}

std::size_t entryCount(const std::vector<OrderLine>& basket)
{
    return Order::countProducts(basket);
}

} // namespace velmora::app::basketLines
