// SPDX-License-Identifier: MIT
#include "app/orders/order/Order.h"

#include <algorithm>

namespace velmora::app {

// Counts by scanning the list on each call, asking each line isOrder(); an empty list gives zero.
std::size_t Order::countProducts(const std::vector<OrderLine>& lines)
{
    return static_cast<std::size_t>(
        std::count_if(lines.begin(), lines.end(), [](const OrderLine& line) { return line.isOrder(); }));
}

} // namespace velmora::app
