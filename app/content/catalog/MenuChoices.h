// SPDX-License-Identifier: MIT
#pragma once

#include "app/content/catalog/Product.h"

#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <vector>

namespace velmora::app {

class Catalog;

/// What a menu slot's category reference offers, as the menu product list shows it: one choice per
/// product reference whose product is in the catalog category of the same id, in reference order.
struct MenuChoice {
    nlohmann::ordered_json reference; ///< {"id", optionally "unit": the id of one of its variants}
    ProductPtr product;
    /// When the reference names a unit, the product's variants of that id; otherwise every variant.
    std::vector<Variant> variants;
    bool namesUnit = false;

    /// The customer must pick one of several variants before the slot can hold the product.
    bool needsVariantChoice() const { return !namesUnit && variants.size() > 1; }
    /// The variant recorded at once: the one the reference names, else the first, else one made of
    /// the product's own price, id, title and unit.
    Variant immediateVariant() const;
    /// The line under the product's title: the named variant's unit, else the product's default
    /// unit, else its own.
    std::string unitText() const;
};

/// The choices of a category reference; empty when its category is not in the catalog.
std::vector<MenuChoice> menuChoices(const Catalog& catalog, const nlohmann::ordered_json& categoryReference);

} // namespace velmora::app
