// SPDX-License-Identifier: MIT
#include "app/screens/EventBasket.h"

#include "app/core/DataContext.h"
#include "app/core/EventPayloads.h"
#include "app/core/Properties.h"
#include "app/core/SettingsKeys.h"

#include <cstdlib>

namespace velmora::app {

EventBasket::EventBasket(DataContext& data, Properties& properties, engine::EventBus& bus)
    : m_data(data)
    , m_properties(properties)
{
    m_onUpdateBasket = events::listen<events::OnUpdateBasket>(
        bus, [this](const events::OnUpdateBasket& update) { add(update.basket, update.menu); });
}

void EventBasket::add(const nlohmann::ordered_json& entry, bool menu)
{
    if (!menu)
        for (auto& held : m_entries)
            if (held.value("product_id", "") == entry.value("product_id", "-")) {
                held = entry;
                return;
            }
    m_entries.push_back(entry);
}

void EventBasket::putBasketAside()
{
    m_putAside = std::exchange(m_entries, {});
}

void EventBasket::restorePutAsideBasket()
{
    if (m_putAside)
        m_entries = std::move(*std::exchange(m_putAside, std::nullopt));
}

void EventBasket::addToMenuOrderList(const std::string& menuId, const Product& menu,
                                     std::uint64_t catalogLoad)
{
    const auto held = m_menus.find(menuId);
    if (held != m_menus.end() && held->second.catalogLoad >= catalogLoad)
        return;
    m_menus[menuId] = {menu, catalogLoad};
}

const Product* EventBasket::menu(const std::string& menuId) const
{
    const auto held = m_menus.find(menuId);
    return held == m_menus.end() ? nullptr : &held->second.record;
}

int EventBasket::orderStatus() const
{
    const auto status = m_data.getUserDefault(settingsKeys::orderStatus);
    if (!status)
        return 0;
    if (status->is_number_integer())
        return status->get<int>();
    if (status->is_string())
        return std::atoi(status->get<std::string>().c_str());
    return 0;
}

void EventBasket::resetForOtherShop()
{
    m_entries.clear();
    m_putAside.reset();
    m_menus.clear();
    m_properties.DelvryArr = {};
}

} // namespace velmora::app
