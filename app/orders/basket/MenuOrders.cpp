// SPDX-License-Identifier: MIT
#include "app/orders/basket/MenuOrders.h"

#include "app/content/catalog/MenuRecord.h"

namespace velmora::app {

// The pointer leads into the map itself: registering other menus leaves it valid, while `clear`
// makes it dangle.
const MenuOrders::json* MenuOrders::find(const std::string& menuId) const
{
    const auto found = m_records.find(menuId);
    return found == m_records.end() ? nullptr : &found->second;
}

void MenuOrders::select(const std::string& menuId, std::size_t slot, json choice)
{
    // Looking up with `find` keeps an unregistered menu unregistered; `operator[]` would create an
    // empty record, and a later `add` would then keep that one instead of the catalog's.
    if (const auto found = m_records.find(menuId); found != m_records.end())
        menuRecord::select(found->second, slot, std::move(choice));
}

void MenuOrders::clearChoice(const std::string& menuId, std::size_t slot)
{
    if (const auto found = m_records.find(menuId); found != m_records.end())
        menuRecord::clearSelection(found->second, slot);
}

void MenuOrders::clearChoices(const std::string& menuId)
{
    if (const auto found = m_records.find(menuId); found != m_records.end())
        menuRecord::clearSelections(found->second);
}

} // namespace velmora::app
