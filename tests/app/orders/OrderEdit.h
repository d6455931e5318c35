// SPDX-License-Identifier: MIT
#pragma once

#include "app/orders/basket/BasketHandler.h"
#include "app/orders/order/OrderJson.h"
#include "engine/io/JsonFile.h"

#include <functional>

namespace velmora::test {

/// Puts an order record as a test wants it (an order sent earlier, a period chosen before) where the
/// app would find it: in the basket file, read back as after a restart.
inline void editOrder(app::BasketHandler& basket, const std::function<void(app::Order&)>& edit)
{
    app::Order order = basket.order();
    edit(order);
    nlohmann::ordered_json record = app::orderJson::toJson(order);
    if (basket.messageInFlight())
        record[app::MessageInFlight::FileKey] = basket.messageInFlight()->toJson();
    std::filesystem::create_directories(basket.orderFolder());
    engine::io::writeJsonFile(basket.basketFile(), record, -1);
    basket.loadFromBasket();
}

/// The basket list as the basket file carries it.
inline nlohmann::ordered_json linesJson(const std::vector<app::OrderLine>& lines)
{
    return app::orderJson::toJson(lines);
}

} // namespace velmora::test
