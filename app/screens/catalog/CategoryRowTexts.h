// SPDX-License-Identifier: MIT
#pragma once

#include "app/content/catalog/Category.h"

#include <cstddef>
#include <string>
#include <vector>

namespace velmora::app {

/// One unit with its price, as a product row shows it on the right.
struct RowPrice {
    std::string unit;
    std::string price;
};

/// What a category card's row shows besides the picture, the title and the ingredients, chosen by
/// the category's `variant` (and `variant_list_display` for "list"):
///
///   "list" 1-column          the first variant's unit, its price as "7.00€"
///   "list" 2-column          the same for the first two variants, side by side with a "|" between
///   "single-price"           the unit and price of the variant named by `default_unit_list` (empty
///                            unit and 0 when none matches), else the product's own: "7.00 €"
///   "detail-list"            the product's unit and price: "7.00€"
///   "list_with_default_item" the unit and price of the variant named by `default_unit_list`: "7.00 €"
///   "list_with_group_item"   the slots' titles joined by " + " and the price in its shortest form,
///                            "7 €" or "7.5 €"; the row wears the menu border and registers the menu
///
/// Any other layout (and a "list" product without variants) shows no unit and no price.
struct CategoryRowTexts {
    std::vector<RowPrice> prices; ///< none, one, or two for a 2-column list
    std::string groupLine;        ///< "list_with_group_item" only
    bool menuBorder = false;
    bool registersMenu = false;

    static CategoryRowTexts of(const Category& category, const Product& product, const std::string& language);
};

/// The 1-based position, in the product's variants, of the variant whose unit and price its row
/// shows (the first of a "list" row, the one named by `default_unit_list` otherwise); 0 when the row
/// shows none of them. The product's screen opens at that variant, at the price the customer saw.
std::size_t shownVariantPosition(const Category& category, const Product& product);

/// The ingredients line of a row, names joined by ", ".
std::string ingredientsLine(const Product& product);

} // namespace velmora::app
