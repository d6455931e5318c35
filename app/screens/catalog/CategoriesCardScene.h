// SPDX-License-Identifier: MIT
#pragma once

#include "app/content/catalog/Category.h"
#include "app/screens/catalog/CatalogCardScene.h"

#include <cstdint>

namespace velmora::engine {
class Group;
}

namespace velmora::app {

struct CategoryRowTexts;

/// `categoriesCardScene`: the products of the category at position `index` (from 1) under the
/// `title`, drawn in the layout of the category's `variant` (see CategoryRowTexts). The list is built
/// one frame after the screen, rows are drawn as they scroll into view. A row opens the composition
/// screen chosen by the category's id alone: "pizzas" the pizza screen, "menus" the menu screen
/// (with the menu's id as `categoriesId`), any other the quantity screen. Drawing a menu row registers
/// the menu with the basket module, which the menu screen relies on. Back leads to the menu card.
class CategoriesCardScene : public CatalogCardScene {
public:
    static constexpr const char* Name = "categoriesCardScene";
    static constexpr double ListDelayMs = 1;

    explicit CategoriesCardScene(ScreenServices services)
        : CatalogCardScene(services)
    {
    }

    const Category* category() const { return m_category.get(); }

protected:
    void onCreate(const engine::Record& params) override;

private:
    void buildList();
    void drawRow(const engine::RowRenderEvent& event);
    void drawPrices(engine::Group& row, const CategoryRowTexts& texts, double right);
    void open(std::size_t index);

    CategoryPtr m_category;
    std::uint64_t m_catalogLoad = 0;
};

} // namespace velmora::app
