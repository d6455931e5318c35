// SPDX-License-Identifier: MIT
#pragma once

#include "app/content/catalog/Product.h"
#include "app/orders/basket/MenuOrders.h"
#include "app/orders/basket/OrderMoment.h"
#include "app/orders/order/Order.h"

#include <nlohmann/json.hpp>

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace velmora::app {

/// The basket module as every screen sees it: the order and its lines to read, and the operations a
/// screen may ask for. New lines never go in through here: the composition screens hand them over
/// with "eventTypeOnUpdateBasket".
class BasketAccess {
public:
    using json = nlohmann::ordered_json;
    using Lines = std::vector<OrderLine>;

    virtual ~BasketAccess() = default;

    /// The basket list: order lines followed by one panel line, or empty.
    virtual const Lines& basket() const = 0;
    virtual const Order& order() const = 0;
    /// The number of order lines (the panel line not counted).
    virtual std::size_t productCount() const = 0;
    /// The order status of the settings store: 0 while no order is open.
    virtual int orderStatus() const = 0;
    /// The moment the order and the offered hour periods are reckoned from.
    virtual OrderMoment now() const = 0;
    /// `pizzaDoughInfo`: the dough descriptions, each with a `label`, in the pizzas' dough order.
    virtual const json& pizzaDoughInfo() const = 0;

    /// The basket view's buttons: a line removed, a quantity changed (false when it stays as it is),
    /// the basket saved with the surcharge now in force.
    virtual void removeBasket(std::size_t position) = 0;
    virtual bool changeQuantity(std::size_t position, int delta) = 0;
    virtual void saveBasket() = 0;
    /// The hour picker's period, saved; one the shop no longer offers is forgotten.
    virtual void choosePeriod(const std::string& period) = 0;
    virtual void forgetPeriod() = 0;

    /// The history button puts the customer's basket aside; the next home page takes it back.
    virtual void putBasketAside() = 0;
    virtual void restorePutAsideBasket() = 0;
    /// A past order of the history shown in the basket's place.
    virtual void showPastOrder(Lines lines) = 0;
    /// "Order again": the past order shown joins the own basket, which is shown and saved.
    virtual void orderAgain() = 0;
    /// Back from the own basket to the past order it was ordered again from.
    virtual void backToPastOrder() = 0;

    /// Registers a menu drawn by the category card under its product id. The registry keeps its own
    /// copy, and replaces it only when the record comes from a later catalog load than the one it
    /// holds, so choices in progress survive redraws but never outlive a reload.
    virtual void addToMenuOrderList(const std::string& menuId, const Product& menu,
                                    std::uint64_t catalogLoad) = 0;
    /// `menusOrder`: the menus being composed, their slots chosen by the menu screens.
    virtual MenuOrders& menusOrder() = 0;

    /// Before another shop is set: stops following the order and forgets the basket, the menus being
    /// composed, the delivery data and the surcharge, without writing any file.
    virtual void resetForOtherShop() = 0;
};

} // namespace velmora::app
