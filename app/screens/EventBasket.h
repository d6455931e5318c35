// SPDX-License-Identifier: MIT
#pragma once

#include "app/screens/BasketAccess.h"
#include "app/screens/compose/CompositionBasket.h"
#include "engine/runtime/EventBus.h"

#include <nlohmann/json.hpp>

#include <map>
#include <optional>

namespace velmora::app {

class DataContext;
class Properties;

/// The basket as the screens see it while no basket module is part of the app: it keeps the entries
/// handed over through "eventTypeOnUpdateBasket" in memory (an entry of the same `product_id`
/// replaces the earlier one, menus never do; a panel entry closes the list) and the registry of the
/// menus being composed, which the category card fills and the menu screens read.
class EventBasket : public BasketAccess, public CompositionBasket {
public:
    EventBasket(DataContext& data, Properties& properties, engine::EventBus& bus);

    std::size_t productCount() const override;
    void putBasketAside() override;
    void restorePutAsideBasket() override;
    void addToMenuOrderList(const std::string& menuId, const Product& menu,
                            std::uint64_t catalogLoad) override;
    int orderStatus() const override;
    void resetForOtherShop() override;

    const json& basket() const override { return m_basket; }
    json& menusOrder() override { return m_menusOrder; }
    const json& pizzaDoughInfo() const override { return m_doughInfo; }

private:
    void add(const json& entry, bool menu);

    DataContext& m_data;
    Properties& m_properties;
    json m_basket = json::array();
    std::optional<json> m_putAside;
    json m_menusOrder = json::object();
    std::map<std::string, std::uint64_t> m_menuLoads;
    json m_doughInfo = json::array();
    engine::Subscription m_onUpdateBasket;
};

} // namespace velmora::app
