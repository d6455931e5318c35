// SPDX-License-Identifier: MIT
#include "app/shell/OrdersBasket.h"

#include "app/core/Properties.h"
#include "app/orders/OrdersContext.h"
#include "app/content/catalog/MenuRecord.h"

namespace velmora::app {

OrdersBasket::OrdersBasket(OrdersContext& orders, Properties& properties)
    : m_orders(orders)
    , m_properties(properties)
{
}

std::size_t OrdersBasket::productCount() const
{
    return BasketHandler::productCount(m_orders.basketHandler().basket());
}

void OrdersBasket::putBasketAside()
{
    BasketHandler& handler = m_orders.basketHandler();
    handler.tmpBaske() = handler.basket();
    handler.setBasket(json::array());
}

void OrdersBasket::restorePutAsideBasket()
{
    BasketHandler& handler = m_orders.basketHandler();
    if (!handler.tmpBaske())
        return;
    handler.setBasket(std::move(*handler.tmpBaske()));
    handler.tmpBaske().reset();
}

void OrdersBasket::addToMenuOrderList(const std::string& menuId, const Product& menu,
                                      std::uint64_t catalogLoad)
{
    json& menus = m_orders.basketHandler().menusOrder();
    const auto held = m_menuLoads.find(menuId);
    if (menus.contains(menuId) && held != m_menuLoads.end() && held->second >= catalogLoad)
        return;
    menus[menuId] = menuRecord::of(menu);
    m_menuLoads[menuId] = catalogLoad;
}

int OrdersBasket::orderStatus() const
{
    return m_orders.exchange().storedStatus();
}

void OrdersBasket::resetForOtherShop()
{
    m_orders.exchange().stopPolling();
    m_orders.basketHandler().forgetBasket();
    m_orders.shopData().forgetShop();
    m_menuLoads.clear();
    m_properties.DelvryArr = {};
}

const OrdersBasket::json& OrdersBasket::basket() const
{
    return m_orders.basketHandler().basket();
}

OrdersBasket::json& OrdersBasket::menusOrder()
{
    return m_orders.basketHandler().menusOrder();
}

const OrdersBasket::json& OrdersBasket::pizzaDoughInfo() const
{
    m_doughInfo = json::array();
    for (const PizzaDough& dough : m_orders.shopData().pizzaDoughInfo())
        m_doughInfo.push_back({{"name", dough.name}, {"label", dough.label}});
    return m_doughInfo;
}

} // namespace velmora::app
