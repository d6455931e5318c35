// SPDX-License-Identifier: MIT
#pragma once

#include "app/orders/order/OrderLine.h"

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace velmora::app {

/// The order record: who sends it to which shop, how the shop may answer the device, the card token
/// and the shop's payment account, then the order itself (id, moment, state, delivery period and
/// type, total) and its basket list. It travels as JSON in the basket file, in the new order's message
/// and in the history; OrderJson.h is the only way in and out, member for member.
struct Order {
    /// `event_type`: the code of the last message about the order; none ("") before one.
    std::optional<int> eventType;
    std::string senderId;   ///< `sender_id`, the customer's account id
    std::string adresseeId; ///< `adressee_id`, the shop id
    /// `push_token` and `push_os`: where the shop's answers are pushed; a device without any push id
    /// leaves out the token, one that refused them both.
    std::optional<std::string> pushToken = std::string();
    std::optional<std::string> pushOs = std::string();
    std::string payTokenId;  ///< `pay_token_id`, the card token; empty without a card
    std::string shopAccntId; ///< `shop_Accnt_id`, the shop's payment account
    std::string shopSubFlag; ///< `shop_Sub_Flag`, the shop's subscription
    /// `delivery_type` ("take", "deliver", "none"), set once the order is sent.
    std::optional<std::string> deliveryType;

    std::string orderId;   ///< `data.order_id`
    std::string accountId; ///< `data.account_id`
    std::string date;      ///< `data.date`, e.g. "202437"
    std::string hour;      ///< `data.hour`, e.g. "95"
    std::string state;     ///< `data.state`: an `orderState` or `basketState` member
    /// `data.delivery_hour`: the period chosen or proposed ("19:30 - 19:45"); empty before one.
    std::string deliveryHour;
    /// `data.total`: what the order charges, the delivery included; none ("") until there are lines.
    std::optional<double> total;
    /// `data.products`: the basket list, empty or order lines followed by one panel line.
    std::vector<OrderLine> lines;
    std::string historyDate; ///< `data.history_date`, e.g. "07 / 03 / 2024"

    /// The number of order lines (the panel not counted).
    std::size_t productCount() const { return countProducts(lines); }
    static std::size_t countProducts(const std::vector<OrderLine>& lines);

    friend bool operator==(const Order&, const Order&) = default;
};

/// A message about an order already sent: the acceptance of the period the shop proposed (112), which
/// says where the shop's answer is pushed, or a cancellation (114), which does not.
struct OrderFollowUp {
    int code = 0;
    std::string senderId;   ///< `sender_id`
    std::string adresseeId; ///< `adressee_id`
    std::optional<std::string> pushToken;
    std::optional<std::string> pushOs;
    std::string orderId; ///< `data.order_id`, the order it is about
};

} // namespace velmora::app
