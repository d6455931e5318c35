// SPDX-License-Identifier: MIT
#pragma once

#include "shop/orders/OrderMessage.h"
#include "shop/orders/ShopPrices.h"

#include <string>

namespace velmora::shop {

/// Euros with two decimals and the euro sign: "17.00 €".
std::string euros(double amount);

/// What a message asks of the shop, in a few words: "new order", "accepts the proposed period", ...
std::string messageKind(int code);

/// A message as `orders list` and `orders watch` show it: a heading line (id, what it is, customer,
/// hour period, take-away or delivery, total, card token), one indented line per product, and why it
/// is held for a person when it is. The total is the shop's; the message's beside it when they differ.
/// Every text of the message in it is escaped for the terminal (cli::printable()).
std::string summaryOf(const OrderMessage& message, const PriceCheck& price);

/// One order as a ticket for the kitchen and the counter, product details and the shop's totals
/// included, the message's total beside them when it is not the shop's, and why it is held; its texts
/// escaped as in summaryOf().
std::string ticketOf(const OrderMessage& message, const PriceCheck& price);

} // namespace velmora::shop
