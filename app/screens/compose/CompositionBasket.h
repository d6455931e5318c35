// SPDX-License-Identifier: MIT
#pragma once

#include <nlohmann/json.hpp>

namespace velmora::app {

/// What the composition screens read of the basket module, and the menu registry they fill in.
/// Entries never go in through here: the screens hand them over with "eventTypeOnUpdateBasket".
class CompositionBasket {
public:
    using json = nlohmann::ordered_json;

    virtual ~CompositionBasket() = default;

    /// The basket list: order entries followed by one panel entry, or empty.
    virtual const json& basket() const = 0;
    /// `menusOrder`: the registered menu records (see MenuRecord.h) by menu product id.
    virtual json& menusOrder() = 0;
    /// `pizzaDoughInfo`: the dough descriptions, each with a `label`, in the pizzas' dough order.
    virtual const json& pizzaDoughInfo() const = 0;
};

} // namespace velmora::app
