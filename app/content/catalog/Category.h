// SPDX-License-Identifier: MIT
#pragma once

#include "app/content/catalog/Product.h"

#include <memory>
#include <string>
#include <vector>

namespace velmora::app {

/// A category of the catalog: its title in the app's language and its products in the shop's order.
struct Category {
    std::string id; ///< also the name of its file; "pizzas" and "menus" lead to their composition screens
    std::string title;
    std::string profile; ///< kind of its products ("pizza", "menu", ...), copied into basket lines
    std::string variant; ///< from "variant_type": how the products are listed and chosen
    std::string variant_list_display; ///< "1-column" or "2-column" for a "list" category
    std::vector<ProductPtr> products;
};

using CategoryPtr = std::shared_ptr<const Category>;

} // namespace velmora::app
