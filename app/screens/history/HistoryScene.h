// SPDX-License-Identifier: MIT
#pragma once

#include "app/screens/AppScreen.h"

#include <nlohmann/json.hpp>

#include <memory>
#include <string>

namespace velmora::engine {
class TableView;
struct RowRenderEvent;
} // namespace velmora::engine

namespace velmora::app {

class UiContext;

/// `historyScene`: the current shop's past orders, oldest first, one row each with the sending date
/// and the total, and under them what the shop answered, take-away or delivery, and the period. Touching
/// a row makes that order's products the basket and opens the history's order screen on them, read-only. The
/// customer's own basket was put aside by the home page's history button, and the next home page gives it
/// back.
class HistoryScene : public AppScreen {
public:
    static constexpr const char* Name = "historyScene";
    static constexpr double RowHeight = 84;
    static constexpr double RowWidth = 311;

    explicit HistoryScene(ScreenServices services);
    ~HistoryScene() override;

    /// A row's amount: the total with two decimals, then a blank, the euro sign and a blank.
    static std::string totalText(const nlohmann::ordered_json& total);
    /// What the shop answered: an order whose last message accepted a proposed period was confirmed
    /// at the new time, any other was accepted.
    static std::string statusText(const nlohmann::ordered_json& order, const UiContext& ui);
    /// Take-away or delivery, then the period: "Delivery · 19h30 - 19h45", say.
    static std::string wayText(const nlohmann::ordered_json& order, const UiContext& ui);

    engine::TableView* table() const { return m_table; }

protected:
    void onCreate(const engine::Record& params) override;

private:
    void drawRow(const engine::RowRenderEvent& event);
    void open(std::size_t index);

    nlohmann::ordered_json m_orders = nlohmann::ordered_json::array();
    engine::TableView* m_table = nullptr;
};

} // namespace velmora::app
