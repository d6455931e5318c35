// SPDX-License-Identifier: MIT
#pragma once

#include "app/content/catalog/Product.h"

#include <functional>
#include <string>
#include <vector>

namespace velmora::engine {
class Group;
class ScrollView;
} // namespace velmora::engine

namespace velmora::app {

class SimpleButton;
class SlideButton;
class UiContext;

/// The two ingredient dialogs of the pizza screen: `pizzaAddComponentsDialog` switches supplements
/// on (up to 10), `pizzaRemoveComponentsDialog` switches the pizza's own ingredients off (up to 2).
/// Each edits the list it is opened with and hands it back when OK is pressed; there is no cancel.
///
/// The dialog belongs to the screen that opened it: it is drawn in the screen's view and goes with it,
/// callback and all.
class IngredientDialog {
public:
    enum class Kind { Add, Remove };

    static constexpr std::size_t MaxSupplements = 10;
    static constexpr std::size_t MaxRemovals = 2;

    struct Result {
        std::vector<std::string> editedIngredient;
        double price = 0; ///< the supplements' price (add dialog)
    };
    using CallBack = std::function<void(const Result&)>;

    IngredientDialog(UiContext& ui, engine::Group& parent, Kind kind);
    ~IngredientDialog();
    IngredientDialog(const IngredientDialog&) = delete;
    IngredientDialog& operator=(const IngredientDialog&) = delete;

    /// Shows the dialog for the pizza with the list to edit (added names, or removal entries).
    void getInstance(const Product& pizza, std::vector<std::string> list, CallBack callBack);
    void hide();
    bool isVisible() const;

    /// The removal entry of an ingredient: the removal label in lower case, a blank and the name.
    static std::string removalEntry(UiContext& ui, const std::string& ingredient);

private:
    void rebuildRows();
    void changed(std::size_t row, bool on);
    void applyLocks();
    void confirm();
    std::string rowName(std::size_t row) const;
    bool listHas(const std::string& entry) const;
    double supplementsPrice() const;

    UiContext& m_ui;
    Kind m_kind;
    engine::Group* m_view = nullptr;
    engine::ScrollView* m_list = nullptr;
    SimpleButton* m_ok = nullptr;
    std::vector<SlideButton*> m_switches;
    std::vector<AddableIngredient> m_addables;
    std::vector<std::string> m_ingredients;
    std::vector<std::string> m_edited;
    CallBack m_callBack;
};

} // namespace velmora::app
