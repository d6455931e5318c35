// SPDX-License-Identifier: MIT
#pragma once

#include "app/screens/compose/CompositionScreen.h"

#include <nlohmann/json.hpp>

#include <memory>

namespace velmora::engine {
class ScrollView;
}

namespace velmora::app {

class DialogSelectCategory;
class SimpleButton;

/// `quantityMenuScene`: the slots of a menu with what was chosen for each; a touch on a slot opens
/// the product list of its category (asking first which category when it offers several), and the
/// order button, active once every slot holds a choice, puts the menu into the basket as a new
/// "menu" entry of quantity 1.
///
/// The choices live in the menu registry's copy of the menu, so they survive the trips to the
/// product list, the variant and pizza screens and the basket; the back button and an order clear
/// them.
///
/// Parameters: `title`, `lastIndex` (the menus category's position), `target` (the menu's
/// ProductPtr) and `categoriesId` (the menu's id in the registry); `index`, `subTitle` and
/// `numOfVariants` are accepted and not used.
class QuantityMenuScene : public CompositionScreen {
public:
    static constexpr const char* Name = "quantityMenuScene";
    static constexpr const char* ProductListName = "quantityMenuProductScene";

    explicit QuantityMenuScene(ScreenServices services);
    ~QuantityMenuScene() override;

    bool rowTouchBlocked() const { return m_rowBlock; }
    bool orderActive() const;

protected:
    void build(const engine::Record& params) override;
    void onShown(const engine::Record& params) override;
    void onBack() override;
    std::string basketEffect() const override;

private:
    /// The registry's copy of the menu, or null when it is not registered.
    const nlohmann::ordered_json* menu() const;
    void buildRows();
    void drawSlot(engine::Group& row, std::size_t slot, double y);
    void touchSlot(std::size_t slot);
    void openProducts(std::size_t slot, const nlohmann::ordered_json& category);
    void deleteChoice(std::size_t slot);
    void order();

    std::string m_menuId;
    engine::ScrollView* m_list = nullptr;
    SimpleButton* m_order = nullptr;
    std::unique_ptr<DialogSelectCategory> m_dialog;
    bool m_rowBlock = true;
};

} // namespace velmora::app
