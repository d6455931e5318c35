// SPDX-License-Identifier: MIT
#include "app/shell/OrdersBasket.h"

#include "app/content/catalog/MenuRecord.h"
#include "app/core/Enumerations.h"
#include "app/core/Properties.h"
#include "app/orders/OrdersContext.h"

namespace velmora::app {

// Forwards the screens' basket calls to the orders context: most go to its basket handler, the
// order status to the exchange and the dough descriptions to the shop data. Its own state is the
// catalog load each menu record was written from, which decides whether a record is renewed, and
// the dough list it last built.
OrdersBasket::OrdersBasket(OrdersContext& orders, Properties& properties)
    : m_orders(orders)
    , m_properties(properties)
{
}

BasketHandler& OrdersBasket::handler() const
{
    // Asked for on each call instead of being kept, so this class holds no handler reference of
    // its own.
    return m_orders.basketHandler();
}

const OrdersBasket::Lines& OrdersBasket::basket() const
{
    return handler().basket();
}

const Order& OrdersBasket::order() const
{
    return handler().order();
}

std::size_t OrdersBasket::productCount() const
{
    return handler().order().productCount();
}

int OrdersBasket::orderStatus() const
{
    return m_orders.exchange().storedStatus();
}

OrderMoment OrdersBasket::now() const
{
    return handler().now();
}

const OrdersBasket::json& OrdersBasket::pizzaDoughInfo() const
{
    // Rebuilt on every call in the one member, so a list reference obtained earlier shows the new
    // content, and references to its elements no longer hold.
    m_doughInfo = json::array();
    for (const PizzaDough& dough : m_orders.shopData().pizzaDoughInfo())
        m_doughInfo.push_back({{"name", dough.name}, {"label", dough.label}});
    return m_doughInfo;
}

void OrdersBasket::removeBasket(std::size_t position)
{
    handler().removeBasket(position);
}

bool OrdersBasket::changeQuantity(std::size_t position, int delta)
{
    return handler().changeQuantity(position, delta);
}

void OrdersBasket::saveBasket()
{
    handler().saveBasket(orderState::building);
}

void OrdersBasket::choosePeriod(const std::string& period)
{
    handler().choosePeriod(period);
}

void OrdersBasket::forgetPeriod()
{
    handler().forgetPeriod();
}

void OrdersBasket::putBasketAside()
{
    handler().putBasketAside();
}

void OrdersBasket::restorePutAsideBasket()
{
    handler().restorePutAsideBasket();
}

void OrdersBasket::showPastOrder(Lines lines)
{
    handler().showPastOrder(std::move(lines));
}

void OrdersBasket::orderAgain()
{
    handler().orderAgain();
}

void OrdersBasket::backToPastOrder()
{
    handler().backToPastOrder();
}

// Writes the menu's record unless one is present from the same or a later load. With load 3 noted,
// a call with 3 or 2 changes nothing, while 4 replaces the record and is noted in turn.
void OrdersBasket::addToMenuOrderList(const std::string& menuId, const Product& menu,
                                      std::uint64_t catalogLoad)
{
    const auto held = m_menuLoads.find(menuId);
    // The noted load alone is not enough: menusOrder() hands out the list for changing, so a
    // record may be gone while its load is still noted, and it is then written again.
    if (handler().menusOrder().find(menuId) && held != m_menuLoads.end() && held->second >= catalogLoad)
        return;
    handler().menusOrder().set(menuId, menuRecord::of(menu));
    m_menuLoads[menuId] = catalogLoad;
}

MenuOrders& OrdersBasket::menusOrder()
{
    return handler().menusOrder();
}

void OrdersBasket::resetForOtherShop()
{
    m_orders.exchange().stopPolling();
    handler().forgetBasket();
    m_orders.shopData().forgetShop();
    // With no loads noted, the next addToMenuOrderList() for any menu writes its record, however
    // low its load number.
    m_menuLoads.clear();
    m_properties.DelvryArr = {};
}

} // namespace velmora::app
