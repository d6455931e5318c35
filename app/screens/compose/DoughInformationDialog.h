// SPDX-License-Identifier: MIT
#pragma once

#include "app/content/catalog/Product.h"

#include <nlohmann/json.hpp>

#include <vector>

namespace velmora::engine {
class Group;
class ScrollView;
} // namespace velmora::engine

namespace velmora::app {

class UiContext;

/// `doughInformationDialog`: what each dough of the pizza is, from the shop's dough descriptions
/// matched by position; closed by its close button. It belongs to the screen that opened it.
class DoughInformationDialog {
public:
    DoughInformationDialog(UiContext& ui, engine::Group& parent);
    ~DoughInformationDialog();
    DoughInformationDialog(const DoughInformationDialog&) = delete;
    DoughInformationDialog& operator=(const DoughInformationDialog&) = delete;

    /// Shows one row per description that has a dough of the pizza at its position; more than four
    /// rows scroll.
    void show(const std::vector<DoughVariant>& doughs, const nlohmann::ordered_json& pizzaDoughInfo);
    void hide();
    bool isVisible() const;

private:
    UiContext& m_ui;
    engine::Group* m_view = nullptr;
    engine::ScrollView* m_rows = nullptr;
};

} // namespace velmora::app
