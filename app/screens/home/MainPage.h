// SPDX-License-Identifier: MIT
#pragma once

#include "app/content/catalog/ShopDescriptionCache.h"
#include "engine/display/Group.h"
#include "engine/runtime/EventBus.h"

#include <functional>

namespace velmora::engine {
class Rect;
class RoundedRect;
} // namespace velmora::engine

namespace velmora::app {

class UiContext;

/// `mainPage`: the shop's picture under the top bar (menu button, name, info button), the three big
/// buttons (menu card, order in progress, history) and the app's logo, with the dark overlay that
/// covers it all while the side menu is open.
///
/// A big button acts when its touch ends or is cancelled. The order button does nothing while it is
/// blocked (the basket is empty), and wears a dark cover then; "blockMyOrderAfterBasketClean "
/// recomputes the block while the page exists.
class MainPage : public engine::Group {
public:
    struct Actions {
        std::function<void()> menuCard;
        std::function<void()> order;
        std::function<void()> history;
        /// Whether the basket is empty now.
        std::function<bool()> basketEmpty;
    };

    static constexpr const char* ButtonPicture = "large/main_menu_button_bg.png";
    static constexpr double ButtonWidth = 233;
    static constexpr double ButtonHeight = 95;
    static constexpr double ButtonGap = 12;
    static constexpr double BackgroundWidth = 360;
    static constexpr double BackgroundHeight = 571;

    MainPage(UiContext& ui, const ShopDescription& shop, const std::string& backgroundPath, Actions actions);
    ~MainPage() override;

    engine::Rect& overlay() const { return *m_overlay; }
    bool isOrderBlocked() const { return m_orderBlocked; }
    /// Blocks the order button when the basket is empty, frees it otherwise.
    void updateOrderBlock();

private:
    engine::Group& addBigButton(const std::string& id, const std::string& icon, const std::string& labelKey,
                                double y, std::function<void()> act);
    bool onOverlayTouch(const engine::TouchEvent& event);

    UiContext& m_ui;
    Actions m_actions;
    engine::Rect* m_overlay = nullptr;
    engine::RoundedRect* m_orderCover = nullptr;
    bool m_orderBlocked = false;
    engine::Subscription m_blockListener;
};

} // namespace velmora::app
