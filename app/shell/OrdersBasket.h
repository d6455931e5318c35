// SPDX-License-Identifier: MIT
#pragma once

#include "app/screens/BasketAccess.h"
#include "app/screens/compose/CompositionBasket.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <map>
#include <string>

namespace velmora::app {

class OrdersContext;
class Properties;

/// The basket module as the screens see it: `basketHandler` with the order exchange and the shop's
/// order files of the orders context.
class OrdersBasket : public BasketAccess, public CompositionBasket {
public:
    OrdersBasket(OrdersContext& orders, Properties& properties);

    std::size_t productCount() const override;
    void putBasketAside() override;
    void restorePutAsideBasket() override;
    void addToMenuOrderList(const std::string& menuId, const Product& menu,
                            std::uint64_t catalogLoad) override;
    int orderStatus() const override;
    void resetForOtherShop() override;

    const json& basket() const override;
    json& menusOrder() override;
    /// The dough descriptions as {"name", "label"} records, in the description file's order.
    const json& pizzaDoughInfo() const override;

private:
    OrdersContext& m_orders;
    Properties& m_properties;
    std::map<std::string, std::uint64_t> m_menuLoads;
    mutable json m_doughInfo = json::array();
};

} // namespace velmora::app
