// SPDX-License-Identifier: MIT
#pragma once

#include "app/content/catalog/Product.h"
#include "app/orders/pricing/PriceRules.h"

#include <nlohmann/json.hpp>

#include <cstddef>
#include <string>
#include <vector>

namespace velmora::engine {
class EventBus;
}

namespace velmora::app {

class DataContext;

/// The pieces every composition screen builds its basket lines from.
namespace basketLines {

using json = nlohmann::ordered_json;

/// The title a line carries: the product's detail title when it has one, else its title.
std::string productTitle(const Product& product);

using pricing::lineProductId;
using pricing::variantListOf;

/// A "simple-product" entry of `qty` units of the variant at `position` (1-based).
json simpleProductLine(const Product& product, std::size_t position, const std::string& subtitle, int qty);

/// "0€" for nothing, else the amount with two decimals and "€".
std::string amountText(double amount);

/// Hands one entry to the basket module ("eventTypeOnUpdateBasket", state `building`). A menu is
/// always added as a new entry.
void sendToBasket(engine::EventBus& events, json entry, bool menu = false);

/// Whether an order sent earlier is still open (ORDER_STATUS is not the idle code): then nothing
/// may be ordered.
bool otherOrderInProgress(const DataContext& data);

/// The sum of the `total` of the basket's order entries titled `title`.
double basketTotalOf(const std::vector<OrderLine>& basket, const std::string& title);
/// The `qty` of the basket's order entry with that title and product id; 0 when there is none.
int basketQuantityOf(const std::vector<OrderLine>& basket, const std::string& title,
                     const std::string& productId);
/// Whether the basket holds an order entry with that title and a quantity above 0.
bool basketHolds(const std::vector<OrderLine>& basket, const std::string& title);
/// Whether the basket holds a product (order entries come before the panel entry).
bool hasEntries(const std::vector<OrderLine>& basket);
/// The number of order entries of the basket, the panel entry not counted.
std::size_t entryCount(const std::vector<OrderLine>& basket);

} // namespace basketLines

} // namespace velmora::app
