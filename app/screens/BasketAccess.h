// SPDX-License-Identifier: MIT
#pragma once

#include "app/content/catalog/Product.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace velmora::app {

/// What the home page and the catalog cards ask of the basket module: they read and put aside, they
/// never add entries (those travel through "eventTypeOnUpdateBasket").
class BasketAccess {
public:
    virtual ~BasketAccess() = default;

    /// The number of order entries (the panel entry not counted).
    virtual std::size_t productCount() const = 0;
    /// The history button puts the customer's basket aside; the next home page takes it back.
    virtual void putBasketAside() = 0;
    virtual void restorePutAsideBasket() = 0;
    /// Registers a menu drawn by the category card under its product id. The registry keeps its own
    /// copy, and replaces it only when the record comes from a later catalog load than the one it
    /// holds, so choices in progress survive redraws but never outlive a reload.
    virtual void addToMenuOrderList(const std::string& menuId, const Product& menu,
                                    std::uint64_t catalogLoad) = 0;
    /// The order status of the settings store: 0 while no order is open.
    virtual int orderStatus() const = 0;
    /// Before another shop is set: stops following the order and forgets the basket, the menus being
    /// composed, the delivery data and the surcharge, without writing any file.
    virtual void resetForOtherShop() = 0;
};

} // namespace velmora::app
