// SPDX-License-Identifier: MIT
#pragma once

#include "app/content/catalog/Product.h"
#include "app/orders/order/OrderLine.h"

#include <nlohmann/json.hpp>

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

/// How a basket line's price and an order's total are composed. Every amount is in euros, rounded to
/// whole cents the way the screens show it, so that the same choices always give the same total
/// wherever they are priced.
namespace velmora::app::pricing {

using json = nlohmann::ordered_json;

/// The sizes or units a product is sold in: its variants, or one made of its own price and unit.
std::vector<Variant> variantListOf(const Product& product);

/// "<product id><1-based position>", the identity of a simple product's or a pizza's line.
std::string lineProductId(const Product& product, std::size_t position);

/// Lower case of the letters A to Z only: accented capitals stay as the shop wrote them.
std::string asciiLower(std::string text);

/// The marker in front of a pizza's first supplement in its components list.
inline constexpr const char* SupplementsMark = "-suppléments: ";

/// A pizza's components list: the removal entries ("-<first>", ", <next>") then the supplements
/// ("-suppléments: <first>", ", <next>"), each in lower case.
std::vector<std::string> components(const std::vector<std::string>& removed,
                                    const std::vector<std::string>& added);

/// The supplement names a components list carries (lower case, as it carries them); nothing when the
/// list is not one that components() writes.
std::optional<std::vector<std::string>> supplementsOf(const json& components);

/// The price of the named supplements: each name (in any case) is the first of the offered ones with
/// that name. Nothing when a name is not offered.
std::optional<double> supplementsPrice(const std::vector<AddableIngredient>& offered,
                                       const std::vector<std::string>& names);

/// Euros for one pizza: the size's price, the dough's surcharge and the supplements.
double pizzaPrice(const Variant& size, const DoughVariant* dough, double supplementsPrice);

/// Euros for `quantity` units at `price`.
double lineTotal(double price, double quantity);

/// The sum of the line totals and the delivery surcharge.
double orderTotal(const std::vector<double>& lineTotals, double surcharge);
/// The same over a basket list: the `total` of each of its order lines.
double orderTotal(const std::vector<OrderLine>& lines, double surcharge);

} // namespace velmora::app::pricing
