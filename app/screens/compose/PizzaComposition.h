// SPDX-License-Identifier: MIT
#pragma once

#include "app/content/catalog/Product.h"
#include "app/orders/pricing/PriceRules.h"

#include <nlohmann/json.hpp>

#include <cstddef>
#include <string>
#include <vector>

namespace velmora::app {

/// One pizza being composed: size, dough, removed and added ingredients, quantity, and the basket
/// line they make. Positions are 1-based, as they travel in `product_id`.
class PizzaComposition {
public:
    using json = nlohmann::ordered_json;

    /// Starts at the first size and dough, quantity 0, no ingredient changed.
    explicit PizzaComposition(ProductPtr pizza);

    const Product& pizza() const { return *m_pizza; }
    const std::vector<Variant>& sizes() const { return m_sizes; }
    const Variant& size() const { return m_sizes.at(m_sizePosition - 1); }
    /// The chosen dough; a pizza without doughs has none.
    const DoughVariant* dough() const;

    std::size_t sizePosition() const { return m_sizePosition; }
    std::size_t doughPosition() const { return m_doughPosition; }
    /// Positions past the lists are ignored.
    void setSizePosition(std::size_t position);
    void setDoughPosition(std::size_t position);

    int quantity() const { return m_quantity; }
    void setQuantity(int quantity) { m_quantity = quantity < 0 ? 0 : quantity; }

    /// Removal entries ("<removal label> <ingredient>") and added supplement names, as the
    /// ingredient dialogs hand them back.
    const std::vector<std::string>& removed() const { return m_removed; }
    const std::vector<std::string>& added() const { return m_added; }
    double supplementsPrice() const { return m_supplementsPrice; }
    void setRemoved(std::vector<std::string> removed) { m_removed = std::move(removed); }
    void setAdded(std::vector<std::string> added, double supplementsPrice);

    /// Size price + dough surcharge + supplements, in whole cents.
    double linePrice() const;
    double lineTotal() const;

    /// The fragments that, joined, read "-<removal>, <removal>-suppléments: <name>, <name>".
    std::vector<std::string> components() const;
    /// "-<removal>, <removal>", lower case; empty without removals.
    std::string removalText() const;
    /// "-suppléments:<name>, <name>", lower case; empty without supplements.
    std::string supplementsText() const;

    /// The "pizza" basket entry of the current state.
    json line(const std::string& subtitle) const;

    /// The dough's label as the picker shows it: " +1.5€" after it when it costs extra.
    static std::string doughPickerText(const DoughVariant& dough);

private:
    ProductPtr m_pizza;
    std::vector<Variant> m_sizes;
    std::size_t m_sizePosition = 1;
    std::size_t m_doughPosition = 1;
    int m_quantity = 0;
    std::vector<std::string> m_removed;
    std::vector<std::string> m_added;
    double m_supplementsPrice = 0;
};

using pricing::asciiLower;

} // namespace velmora::app
