// SPDX-License-Identifier: MIT
#pragma once

#include "engine/display/Group.h"
#include "engine/runtime/EventBus.h"

#include <functional>
#include <string>

namespace velmora::engine {
class TableView;
}

namespace velmora::app {

class UiContext;

/// `menu`: the side menu, a white panel of `widthOfMenu` by the visible height that slides in from
/// the left. Rows 1 to 4 lead to the account, the data protection page, the credits and the change of
/// shop; row 5 shows the shop's logo.
///
/// While the menu moves in (from "eventTypeOpenMenu" to "eventTypeMenuOpened") its rows ignore
/// touches. The first row touched marks the menu as used and is announced with
/// "eventTypeOnRowInMenuClicked"; a used menu ignores further rows until the next home page builds a
/// new one. The change of shop runs before its announcement and leaves the mark clear.
class SideMenu : public engine::Group {
public:
    static constexpr int rowCount = 5;
    static constexpr int changeOfShopRow = 4;
    static constexpr double LogoWidth = 237.5;
    static constexpr double LogoHeight = 100;

    /// `changeOfShop` runs for row 4, before the row is announced.
    SideMenu(UiContext& ui, const std::string& logoPath, std::function<void()> changeOfShop);
    ~SideMenu() override;

    bool isMoving() const { return m_moving; }
    bool isUsed() const { return m_used; }
    engine::TableView& table() const { return *m_table; }

private:
    void rowTouched(int row);

    UiContext& m_ui;
    std::string m_logoPath;
    std::function<void()> m_changeOfShop;
    engine::TableView* m_table = nullptr;
    bool m_moving = false;
    bool m_used = false;
    engine::Subscription m_opening;
    engine::Subscription m_opened;
};

} // namespace velmora::app
