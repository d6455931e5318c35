// SPDX-License-Identifier: MIT
#pragma once

#include "app/screens/compose/CompositionScreen.h"
#include "app/screens/compose/PizzaComposition.h"

#include <memory>
#include <optional>

namespace velmora::engine {
class Text;
}

namespace velmora::app {

class DoughInformationDialog;
class IngredientDialog;
class PizzaPicker;

/// `quantityPizzaScene`: composes one pizza line (size, dough, removed and added ingredients,
/// quantity) and puts it into the basket; it opens at quantity 1.
///
/// In menu mode (`menusType`) it chooses the pizza of a menu slot instead: size and dough stay the
/// first ones, the quantity 1, and the order button writes the choice into the slot
/// `indexContentData` of the menu registered under `categoriesId`, then goes back to the menu.
///
/// Parameters: `title`, `index`, `lastIndex`, `subTitle`, `target` (ProductPtr); in menu mode also
/// `menusType`, `categoriesId` and `indexContentData`.
class QuantityPizzaScene : public CompositionScreen {
public:
    static constexpr const char* Name = "quantityPizzaScene";

    explicit QuantityPizzaScene(ScreenServices services);
    ~QuantityPizzaScene() override;

    const PizzaComposition& composition() const { return *m_composition; }
    PizzaPicker* picker() const { return m_picker.get(); }

protected:
    void build(const engine::Record& params) override;
    void onBack() override;

private:
    void buildPanel(engine::Group& parent, double top);
    void plus();
    void minus();
    void openPicker(const char* kind);
    void openAdd();
    void openRemove();
    void refresh();
    void order();
    void chooseForMenu();

    std::optional<PizzaComposition> m_composition;
    std::string m_subtitle;
    bool m_menuMode = false;
    std::string m_doughText;
    std::string m_sizeText;
    engine::Text* m_lineTotal = nullptr;
    engine::Text* m_linePrice = nullptr;
    engine::Text* m_quantity = nullptr;
    engine::Text* m_doughLabel = nullptr;
    engine::Text* m_sizeLabel = nullptr;
    engine::Text* m_removalText = nullptr;
    engine::Text* m_supplementsText = nullptr;
    std::unique_ptr<PizzaPicker> m_picker;
    std::unique_ptr<IngredientDialog> m_addDialog;
    std::unique_ptr<IngredientDialog> m_removeDialog;
    std::unique_ptr<DoughInformationDialog> m_doughInfo;
};

} // namespace velmora::app
