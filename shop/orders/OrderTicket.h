// SPDX-License-Identifier: MIT
#pragma once

#include "shop/orders/OrderMessage.h"

#include <string>

namespace velmora::shop {

/// Euros with two decimals and the euro sign: "17.00 €".
std::string euros(double amount);

/// What a message asks of the shop, in a few words: "new order", "accepts the proposed period", ...
std::string messageKind(int code);

/// A message as `orders list` and `orders watch` show it: a heading line (id, what it is, customer,
/// hour period, take-away or delivery, total, card token) and one indented line per product. Every
/// text of the message in it is escaped for the terminal (cli::printable()).
std::string summaryOf(const OrderMessage& message);

/// One order as a ticket for the kitchen and the counter, product details and totals included, its
/// texts escaped as in summaryOf().
std::string ticketOf(const OrderMessage& message);

} // namespace velmora::shop
