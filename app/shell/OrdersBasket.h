// SPDX-License-Identifier: MIT
#pragma once

#include "app/screens/BasketAccess.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <map>
#include <string>

namespace velmora::app {

class BasketHandler;
class OrdersContext;
class Properties;

/// The basket module as the screens see it: `basketHandler` with the order exchange and the shop's
/// order files of the orders context.
class OrdersBasket : public BasketAccess {
public:
    OrdersBasket(OrdersContext& orders, Properties& properties);

    const Lines& basket() const override;
    const Order& order() const override;
    std::size_t productCount() const override;
    int orderStatus() const override;
    OrderMoment now() const override;
    /// The dough descriptions as {"name", "label"} records, in the description file's order.
    const json& pizzaDoughInfo() const override;

    void removeBasket(std::size_t position) override;
    bool changeQuantity(std::size_t position, int delta) override;
    void saveBasket() override;
    void choosePeriod(const std::string& period) override;
    void forgetPeriod() override;

    void putBasketAside() override;
    void restorePutAsideBasket() override;
    void showPastOrder(Lines lines) override;
    void orderAgain() override;
    void backToPastOrder() override;

    void addToMenuOrderList(const std::string& menuId, const Product& menu,
                            std::uint64_t catalogLoad) override;
    MenuOrders& menusOrder() override;

    void resetForOtherShop() override;

private:
    OrdersContext& m_orders;
    Properties& m_properties;
    std::map<std::string, std::uint64_t> m_menuLoads;
    mutable json m_doughInfo = json::array();

    BasketHandler& handler() const;
};

} // namespace velmora::app
