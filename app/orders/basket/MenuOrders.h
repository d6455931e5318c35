// SPDX-License-Identifier: MIT
#pragma once

#include <nlohmann/json.hpp>

#include <cstddef>
#include <map>
#include <string>

namespace velmora::app {

/// `menusOrder`: the records of the menus being composed (see MenuRecord.h), by menu product id. The
/// category card registers a menu as it draws its row; the menu screens choose and undo the product
/// of each slot; ordering a menu forgets them all, so every menu starts again from the catalog.
class MenuOrders {
public:
    using json = nlohmann::ordered_json;

    /// The record of a registered menu; none for another.
    const json* find(const std::string& menuId) const;
    void set(const std::string& menuId, json record) { m_records[menuId] = std::move(record); }
    /// Registers the record unless the menu has one.
    void add(const std::string& menuId, json record) { m_records.try_emplace(menuId, std::move(record)); }
    /// A slot's choice made or undone in a registered menu; nothing happens for another.
    void select(const std::string& menuId, std::size_t slot, json choice);
    void clearChoice(const std::string& menuId, std::size_t slot);
    void clearChoices(const std::string& menuId);
    void clear() { m_records.clear(); }
    bool empty() const { return m_records.empty(); }

private:
    std::map<std::string, json> m_records;
};

} // namespace velmora::app
