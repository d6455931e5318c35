// SPDX-License-Identifier: MIT
#pragma once

#include "app/screens/BasketAccess.h"

namespace velmora::test {

/// The basket module as screens see it, for screens that only ask: an empty basket, no order open, no
/// menu registered, and operations that change nothing.
class EmptyBasket : public app::BasketAccess {
public:
    const Lines& basket() const override { return m_lines; }
    const app::Order& order() const override { return m_order; }
    std::size_t productCount() const override { return app::Order::countProducts(basket()); }
    int orderStatus() const override { return 0; }
    app::OrderMoment now() const override { return {2024, 3, 7, 9, 5}; }
    const json& pizzaDoughInfo() const override { return m_doughInfo; }

    void removeBasket(std::size_t) override {}
    bool changeQuantity(std::size_t, int) override { return false; }
    void saveBasket() override {}
    void choosePeriod(const std::string&) override {}
    void forgetPeriod() override {}

    void putBasketAside() override {}
    void restorePutAsideBasket() override {}
    void showPastOrder(Lines) override {}
    void orderAgain() override {}
    void backToPastOrder() override {}

    void addToMenuOrderList(const std::string&, const app::Product&, std::uint64_t) override {}
    app::MenuOrders& menusOrder() override { return m_menus; }

    void resetForOtherShop() override {}

    Lines m_lines;
    app::Order m_order;
    json m_doughInfo = json::array();
    app::MenuOrders m_menus;
};

} // namespace velmora::test
