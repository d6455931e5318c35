// SPDX-License-Identifier: MIT
#pragma once

#include "app/orders/order/OrderLine.h"

#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <vector>

namespace velmora::shop {

/// The order event codes that travel between the app and the shop.
namespace OrderCode {
inline constexpr int NewOrder = 101;
inline constexpr int Accepted = 102;
inline constexpr int PeriodProposed = 111;
inline constexpr int ProposalAccepted = 112;
inline constexpr int Confirmed = 113;
inline constexpr int Cancelled = 114;
} // namespace OrderCode

/// One product line of an order as the console shows it, beside the basket line it was read from.
struct OrderLine {
    std::string title;
    std::string variant; ///< the variant's title and unit, e.g. "Large 33 cm"
    std::string dough;
    std::string changes;              ///< removed and added ingredients, as the customer chose them
    std::vector<std::string> choices; ///< a menu's chosen products, one text each
    long long quantity = 0;
    double price = 0; ///< euros for one
    double total = 0; ///< euros for the line
    /// The basket line as the message carries it, which the shop prices with the app's pricing.
    app::OrderLine basketLine;
};

/// A message file of the shop's event folder: a new order (101), the acceptance of a proposed
/// period (112) or a cancellation (114).
struct OrderMessage {
    std::string name; ///< the file name in the event folder
    nlohmann::ordered_json record;
    int code = 0;
    std::string accountId; ///< "sender_id": names the customer's answer files, one safe segment
    std::string shopId;    ///< "adressee_id"
    std::string orderId;   ///< "data.order_id"
    std::string deliveryType;
    std::string hourPeriod;
    std::string dateText; ///< "data.history_date", e.g. "07 / 03 / 2024"
    std::string payToken; ///< "pay_token_id"; empty when no card was used
    std::optional<double> total;
    std::vector<OrderLine> lines;

    /// The id the console shows: the file name without ".json".
    std::string id() const;
};

struct OrderMessageResult {
    std::optional<OrderMessage> message;
    std::string error; ///< why the file cannot be taken as a message
};

/// Reads a message file's bytes; a file that is not JSON, has an unknown code, no usable sender or
/// no order id, or a number that does not fit what it is read as (a code or quantity that is not a
/// whole number within its type, an amount beyond MaxAmount, another JSON type) is refused with the
/// reason.
OrderMessageResult parseOrderMessage(const std::string& name, const std::string& bytes);

} // namespace velmora::shop
