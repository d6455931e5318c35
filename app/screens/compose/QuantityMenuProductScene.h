// SPDX-License-Identifier: MIT
#pragma once

#include "app/screens/compose/CompositionScreen.h"
#include "app/content/catalog/MenuChoices.h"

#include <vector>

namespace velmora::app {

/// `quantityMenuProductScene`: the products a menu slot offers from one category. Touching one
/// records it in the slot, with the variant its reference names, or its only one, and goes back to
/// the menu; a product with several variants first asks which (the quantity selection screen in
/// menu mode) and a pizza slot opens the pizza screen in menu mode.
///
/// Parameters: `title`, `index` (the menus category's position), `data` (the category reference,
/// json), `categoriesIndex` and `indexContentData` (the slot's position), `contentData` (the
/// menu's slot list, json) and `categoriesId` (the menu's id in the registry).
class QuantityMenuProductScene : public CompositionScreen {
public:
    static constexpr const char* Name = "quantityMenuProductScene";

    using CompositionScreen::CompositionScreen;

protected:
    void build(const engine::Record& params) override;
    void onBack() override;
    bool hasBasketButton() const override { return false; }

private:
    void choose(std::size_t position);
    /// The parameters the menu composition screen is opened with on the way back.
    engine::Record menuParams() const;

    std::vector<MenuChoice> m_choices;
    bool m_pizzaSlot = false;
};

} // namespace velmora::app
