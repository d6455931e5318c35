// SPDX-License-Identifier: MIT
#include "app/screens/EventBasket.h"

#include "app/core/DataContext.h"
#include "app/core/EventPayloads.h"
#include "app/core/Properties.h"
#include "app/core/SettingsKeys.h"
#include "app/screens/compose/MenuRecord.h"

#include <cstdlib>

namespace velmora::app {

// Keeps the basket in a JSON array that fills from the update-basket event: the listener set up
// here hands each entry to add(), and the screens read the result through basket() and
// productCount(). The array is either empty or ends with a panel entry, a shape that add() relies
// on to find its insertion point. Next to it sits the registry of menus being composed, stamped
// with the catalog load each record came from. resetForOtherShop() drops the basket, the one put
// aside and the registry together.
EventBasket::EventBasket(DataContext& data, Properties& properties, engine::EventBus& bus)
    : m_data(data)
    , m_properties(properties)
{
    m_onUpdateBasket = events::listen<events::OnUpdateBasket>(
        bus, [this](const events::OnUpdateBasket& update) { add(update.basket, update.menu); });
}

std::size_t EventBasket::productCount() const
{
    std::size_t count = 0;
    for (const json& entry : m_basket)
        count += entry.value("type", "") == "order" ? 1 : 0;
    return count;
}

void EventBasket::add(const json& entry, bool menu)
{
    // The two defaults differ ("" and "-"), so two entries that both lack a product_id never count
    // as the same product. A match is overwritten in place and keeps its position in the list.
    if (!menu)
        for (json& held : m_basket)
            if (held.value("type", "") == "order" &&
                held.value("product_id", "") == entry.value("product_id", "-")) {
                held = entry;
                return;
            }
    if (m_basket.empty()) {
        m_basket.push_back(entry);
        m_basket.push_back(json{{"type", "panel"}});
    } else {
        // Inserting before the last element keeps the panel at the end: [A, panel] becomes [A, B,
        // panel].
        m_basket.insert(m_basket.end() - 1, entry);
    }
}

void EventBasket::putBasketAside()
{
    m_putAside = std::exchange(m_basket, json::array());
}

void EventBasket::restorePutAsideBasket()
{
    if (m_putAside)
        m_basket = std::move(*std::exchange(m_putAside, std::nullopt));
}

void EventBasket::addToMenuOrderList(const std::string& menuId, const Product& menu,
                                     std::uint64_t catalogLoad)
{
    // A record from the same or a later load is kept, because screens change it through
    // menusOrder() and a rewrite would lose their choices. A record stamped 3 survives a call with
    // load 3 and is rebuilt by one with load 4.
    const auto held = m_menuLoads.find(menuId);
    if (m_menusOrder.contains(menuId) && held != m_menuLoads.end() && held->second >= catalogLoad)
        return;
    m_menusOrder[menuId] = menuRecord::of(menu);
    m_menuLoads[menuId] = catalogLoad;
}

int EventBasket::orderStatus() const
{
    const auto status = m_data.getUserDefault(settingsKeys::orderStatus);
    if (!status)
        return 0;
    if (status->is_number_integer())
        return status->get<int>();
    // The stored status may be a number or text. atoi() turns "2" into 2 and text without leading
    // digits into 0, the same result as a missing setting.
    if (status->is_string())
        return std::atoi(status->get<std::string>().c_str());
    return 0;
}

void EventBasket::resetForOtherShop()
{
    m_basket = json::array();
    // Without this, a later restorePutAsideBasket() would bring back entries of the shop just
    // left.
    m_putAside.reset();
    m_menusOrder = json::object();
    m_menuLoads.clear();
    m_properties.DelvryArr = {};
}

} // namespace velmora::app
