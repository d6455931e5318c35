// SPDX-License-Identifier: MIT
#pragma once

#include "app/screens/BasketAccess.h"
#include "engine/runtime/EventBus.h"

#include <nlohmann/json.hpp>

#include <map>
#include <optional>
#include <vector>

namespace velmora::app {

class DataContext;
class Properties;

/// The basket as the screens see it while no basket module is part of the app: it keeps the entries
/// handed over through "eventTypeOnUpdateBasket" in memory (an entry of the same `product_id`
/// replaces the earlier one, menus never do) and the menus registered by the category card.
class EventBasket : public BasketAccess {
public:
    EventBasket(DataContext& data, Properties& properties, engine::EventBus& events);

    std::size_t productCount() const override { return m_entries.size(); }
    void putBasketAside() override;
    void restorePutAsideBasket() override;
    void addToMenuOrderList(const std::string& menuId, const Product& menu,
                            std::uint64_t catalogLoad) override;
    int orderStatus() const override;
    void resetForOtherShop() override;

    const std::vector<nlohmann::ordered_json>& entries() const { return m_entries; }
    /// The registered menu of that id, or nullptr.
    const Product* menu(const std::string& menuId) const;

private:
    struct RegisteredMenu {
        Product record;
        std::uint64_t catalogLoad = 0;
    };

    void add(const nlohmann::ordered_json& entry, bool menu);

    DataContext& m_data;
    Properties& m_properties;
    std::vector<nlohmann::ordered_json> m_entries;
    std::optional<std::vector<nlohmann::ordered_json>> m_putAside;
    std::map<std::string, RegisteredMenu> m_menus;
    engine::Subscription m_onUpdateBasket;
};

} // namespace velmora::app
