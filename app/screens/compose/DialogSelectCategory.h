// SPDX-License-Identifier: MIT
#pragma once

#include <nlohmann/json.hpp>

#include <functional>
#include <string>

namespace velmora::engine {
class Group;
class ScrollView;
class Text;
} // namespace velmora::engine

namespace velmora::app {

class Catalog;
class UiContext;

/// `dialogSelectCategory`: asks which category (or variant) to choose from. It belongs to the screen
/// that opened it: drawn in the screen's view, it goes with the screen, callbacks and all.
///
/// The rows are the elements of the first element of `data["selectedVariant"]` when `data` has that
/// field, else those of `data["categories"]`. A row shows the element's title when titles are asked
/// for and it has one; else, for a category reference, the title of its catalog category; else its id.
class DialogSelectCategory {
public:
    using Callback = std::function<void(int selectedRow)>;

    DialogSelectCategory(UiContext& ui, const Catalog& catalog, engine::Group& parent,
                         const std::string& language);
    ~DialogSelectCategory();
    DialogSelectCategory(const DialogSelectCategory&) = delete;
    DialogSelectCategory& operator=(const DialogSelectCategory&) = delete;

    /// Shows the dialog with new rows and callbacks; a row touch hands its position (from 1) over.
    void getInstance(const nlohmann::ordered_json& data, Callback callback,
                     std::function<void()> backcallback, bool listSelected = false);
    /// Hides the dialog one frame later and drops its callbacks at once.
    void hide();
    bool isVisible() const;

private:
    void rebuildRows(const nlohmann::ordered_json& data, bool listSelected);
    std::string rowText(const nlohmann::ordered_json& element, bool listSelected) const;
    void choose(int row);
    void back();

    UiContext& m_ui;
    const Catalog& m_catalog;
    std::string m_language;
    engine::Group* m_view = nullptr;
    engine::ScrollView* m_list = nullptr;
    engine::Text* m_title = nullptr;
    Callback m_callback;
    std::function<void()> m_backcallback;
};

} // namespace velmora::app
