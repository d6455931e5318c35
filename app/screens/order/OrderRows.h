// SPDX-License-Identifier: MIT
#pragma once

#include "app/screens/order/OrderTexts.h"

#include <nlohmann/json.hpp>

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

namespace velmora::engine {
class Group;
class ScrollView;
class Text;
} // namespace velmora::engine

namespace velmora::app {

class SimpleButton;
class UiContext;

/// The rows of a basket as the basket view, the sent-order view and the pay-for-order screen show
/// them, in a list that scrolls: per order entry its title, quantity, line total and the details of
/// its profile ("pizza": ingredients, dough, size; "menu": its items; "simple-product": the variant);
/// the panel entry gives an empty row. With actions, each row also has its delete, decrement and
/// increment buttons, which hand back the entry's 1-based position.
///
/// Objects of row n carry ids "orderRow<n>", "orderRowTitle<n>", "orderRowQtyLabel<n>", "orderRowQty<n>",
/// "orderRowTotal<n>", "orderRowLine<n>_<k>" (detail lines from 1) and the buttons "orderRowDelete<n>",
/// "orderRowDecrement<n>", "orderRowIncrement<n>".
class OrderRows {
public:
    using json = nlohmann::ordered_json;
    using RowAction = std::function<void(std::size_t position)>;

    struct Actions {
        RowAction remove;
        RowAction decrement;
        RowAction increment;
        bool editable() const { return remove || decrement || increment; }
    };

    /// The list fills top to bottom across the visible width of `parent`.
    OrderRows(UiContext& ui, engine::Group& parent, double top, double bottom,
              const std::vector<OrderLine>& basket, Actions actions = {});
    OrderRows(const OrderRows&) = delete;
    OrderRows& operator=(const OrderRows&) = delete;

    /// Shows a row's quantity and line total again, after a change.
    void refreshRow(std::size_t position, const OrderLine& line);
    engine::ScrollView& list() const { return *m_list; }

    /// The detail lines of an order entry, as its row shows them under the title.
    static std::vector<std::string> detailLines(UiContext& ui, const json& entry);

    /// A picture button of the order screens, centred at (x, y).
    static SimpleButton* addButton(UiContext& ui, engine::Group& parent, const std::string& id,
                                   const std::string& picture, double x, double y,
                                   std::function<void()> pressed);

    static constexpr double TotalPanelHeight = 50;
    /// The total panel centred at `y`: "orderPrizeText" on the left, the amount as money on the right
    /// (id "orderTotal"), and under the label the delivery surcharge within it, when there is one
    /// ("orderSurcharge"); the panel itself is "orderTotalPanel".
    /// A wide button whose picture draws its icon on the left, with `label` written right of it
    /// (id `id` + "Label"), smaller when it must be to fit.
    static SimpleButton* addLabelledButton(UiContext& ui, engine::Group& parent, const std::string& id,
                                           const std::string& picture, const std::string& label, double x,
                                           double y, std::function<void()> pressed);
    static engine::Text* addTotalPanel(UiContext& ui, engine::Group& parent, double y,
                                       const orderTexts::AmountToPay& amount);
    /// "DlvryExtra" and the surcharge as money, in small type, from (x, y) leftwards anchored at its
    /// left middle; nothing without a surcharge.
    static void addSurchargeLine(UiContext& ui, engine::Group& parent, const std::string& id, double x,
                                 double y, const orderTexts::AmountToPay& amount);

private:
    struct Row {
        engine::Text* quantity = nullptr;
        engine::Text* total = nullptr;
    };

    double addRow(std::size_t position, const json& entry, double top);

    UiContext& m_ui;
    Actions m_actions;
    engine::ScrollView* m_list = nullptr;
    std::vector<Row> m_rows;
};

} // namespace velmora::app
