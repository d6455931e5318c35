// SPDX-License-Identifier: MIT
#pragma once

#include "app/content/catalog/Catalog.h"
#include "app/orders/order/OrderLine.h"

#include <nlohmann/json.hpp>

#include <string>

namespace velmora::app::pricing {

/// What the shop sells one basket line for.
struct LinePrice {
    double price = 0;    ///< euros for one
    double total = 0;    ///< euros for the line's quantity
    std::string problem; ///< why the line cannot be priced; empty when it is
    bool ok() const { return problem.empty(); }
};

/// Prices a basket line ("type" "order") from the catalog alone, as the composition screens compose
/// it: a simple product at its variant's price, a pizza at its size's price with the dough's surcharge
/// and the supplements, a menu at its own price whatever fills its slots. The entry's own `price` and
/// `total` are never read: they are what its sender claims.
///
/// The entry names its product by `product_id` (the product id and the variant's position; a menu's
/// id), and carries the product's title, its variant's title and unit, its dough's label, its
/// supplements' names and a menu's choices' titles in the catalog's language: the kitchen reads those,
/// so each must be the one it is priced as. A line that names
/// something the catalog does not sell (a product, a variant, a dough, a supplement, a menu's choice
/// its slot does not offer), or whose quantity is not a whole number of at least 1, is not priced.
LinePrice priceLine(const Catalog& catalog, const OrderLine& line);

} // namespace velmora::app::pricing
