// SPDX-License-Identifier: MIT
#pragma once

#include "app/orders/order/Order.h"

#include <nlohmann/json.hpp>

#include <vector>

/// The JSON form of an order, the one the basket file, the new order's message and the history carry.
/// Members keep their names letter for letter and the order in which the app has always written them
/// (ordered_json keeps it, and the bytes depend on it): "" for a text or a total not known yet, a
/// number for a code or a total.
///
/// Reading is for files and messages of any origin: a member of another type, or missing, reads as
/// empty (a total or a code as none), a basket list that is not a list as an empty one. Nothing throws.
namespace velmora::app::orderJson {

using json = nlohmann::ordered_json;

json toJson(const Order& order);
Order fromJson(const json& record);

/// The follow-up message: code, sender, addressee, the push fields it has, then `data.order_id`.
json toJson(const OrderFollowUp& message);

json toJson(const std::vector<OrderLine>& lines);
/// The lines of a basket list; nothing when it is not a list.
std::vector<OrderLine> linesOf(const json& list);

} // namespace velmora::app::orderJson
