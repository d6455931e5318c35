// SPDX-License-Identifier: MIT
#include "app/screens/home/MainPage.h"

#include "app/core/EventPayloads.h"
#include "app/screens/TopBar.h"
#include "app/ui/ImageSheetHelper.h"
#include "app/ui/Palette.h"
#include "app/ui/UiContext.h"
#include "engine/display/Image.h"
#include "engine/display/Rect.h"
#include "engine/display/RoundedRect.h"
#include "engine/display/Stage.h"
#include "engine/display/Text.h"

namespace velmora::app {

namespace {
// Builds the home screen's page from back to front, so the overlay, created last, covers the rest.
// The three big buttons come from addBigButton and call the actions handed in by the owner; the
// order button first tests the block that updateOrderBlock derives from the basket. The page does
// not slide itself: the menu button makes the overlay touchable and sends OpenMenu, and a touch on
// the overlay undoes this and sends CloseMenu.
constexpr double LabelWidth = 125;
constexpr double IconSize = 60; // the sheet's 120 × 120 icons at half size
constexpr double CoverCornerRadius = 8;
constexpr double LogoWidth = 113;
constexpr double LogoHeight = 60;
} // namespace

MainPage::MainPage(UiContext& ui, const ShopDescription& shop, const std::string& backgroundPath,
                   Actions actions)
    : m_ui(ui)
    , m_actions(std::move(actions))
{
    setId("mainPage");
    const Properties& p = ui.properties();

    auto* background =
        create<engine::Image>(ui.stage().images(), backgroundPath, BackgroundWidth, BackgroundHeight);
    background->setId("homeBackground");
    background->setAnchor(0, 0);
    background->setPosition(p.x(), p.y());

    TopBar bar(ui, *this, shop.label);
    bar.title().setId("homeShopName");
    // The handler reads m_overlay when touched, so it may be set up here although the overlay is
    // created further down.
    bar.addMenuButton([this] {
        m_overlay->setHitTestable(true);
        events::dispatch(m_ui.events(), events::OpenMenu{m_overlay});
    });
    bar.addInfoButton([this] { m_ui.events().dispatch(events::goToInfoPage); });

    const double barBottom = p.y() + TopBar::Height;
    // Three buttons and two gaps make 309. The room left under the bar, less 76 kept for the logo,
    // is split evenly above and below them. If the bar ended at 50 and the screen at 568, top
    // would be 116.5 and the button centres 164, 271 and 378.
    const double stack = 3 * ButtonHeight + 2 * ButtonGap;
    const double logoRoom = LogoHeight + 16;
    const double top = barBottom + (p.y() + p.height() - barBottom - logoRoom - stack) / 2;
    const double first = top + ButtonHeight / 2;
    addBigButton("homeMenuCardButton", "pizza_chef_icon.png", "menu", first,
                 [this] { m_actions.menuCard(); });
    engine::Group& order = addBigButton("homeOrderButton", "delivery_man_icon.png", "myOrder",
                                        first + ButtonHeight + ButtonGap, [this] {
                                            // The cover is only a picture without a touch handler,
                                            // so the block has to be enforced here, at the moment
                                            // of the touch.
                                            if (!m_orderBlocked)
                                                m_actions.order();
                                        });
    const double last = first + 2 * (ButtonHeight + ButtonGap);
    addBigButton("homeHistoryButton", "history_icon.png", "history", last, [this] { m_actions.history(); });

    // Two larger than the button each way, so it reaches 1 past every edge. It is a child of the
    // page like the button, which is why the button's position can be copied as it is.
    m_orderCover = create<engine::RoundedRect>(ButtonWidth + 2, ButtonHeight + 2, CoverCornerRadius);
    m_orderCover->setId("homeOrderCover");
    m_orderCover->setFillColor({0, 0, 0, 1});
    m_orderCover->setAlpha(Properties::blockedButtonOverlayAlpha);
    m_orderCover->setPosition(order.x(), order.y());

    std::unique_ptr<engine::DisplayObject> logo =
        ui.imageSheetHelper().Image("large/logo-pizza-app.png", LogoWidth, LogoHeight);
    logo->setId("homeLogo");
    const double afterButtons = last + ButtonHeight / 2;
    // Halfway between the lower edge of the last button and the bottom of the screen. In the
    // example above that is between 425.5 and 568, at 496.75.
    logo->setPosition(p.centerX(), afterButtons + (p.y() + p.height() - afterButtons) / 2);
    append(std::move(logo));

    m_overlay = create<engine::Rect>(p.width(), p.height());
    m_overlay->setId("homeOverlay");
    m_overlay->setFillColor({0, 0, 0, 1});
    m_overlay->setAlpha(0);
    m_overlay->setPosition(p.centerX(), p.centerY());
    m_overlay->setTouchHandler([this](const engine::TouchEvent& event) { return onOverlayTouch(event); });

    // Needs the cover to exist, since it sets its visibility. This first call gives the starting
    // state; the subscription only reports later changes.
    updateOrderBlock();
    m_blockListener = engine::Subscription(ui.events(), events::blockMyOrderAfterBasketClean,
                                           [this](const engine::Event&) { updateOrderBlock(); });
}

MainPage::~MainPage() = default;

engine::Group& MainPage::addBigButton(const std::string& id, const std::string& icon,
                                      const std::string& labelKey, double y, std::function<void()> act)
{
    const Properties& p = m_ui.properties();
    auto* button = create<engine::Group>();
    button->setId(id);
    button->setPosition(p.centerX(), y);
    button->append(m_ui.imageSheetHelper().Image(ButtonPicture, ButtonWidth, ButtonHeight));

    std::unique_ptr<engine::DisplayObject> picture = m_ui.imageSheetHelper().Image(icon);
    picture->setScale(0.5, 0.5);
    picture->setPosition(-ButtonWidth / 2 + 16 + IconSize / 2, 0);
    button->append(std::move(picture));

    auto* label = button->create<engine::Text>(m_ui.fonts(), m_ui.getText(labelKey), Properties::boldFont,
                                               Properties::menuListTextSize);
    label->setId(id + "Label");
    label->setWrapWidth(LabelWidth);
    label->setAlign(engine::TextAlign::Center);
    label->setFillColor(palette::MenuLabel);
    label->setPosition(ButtonWidth / 2 - 16 - LabelWidth / 2, 0);

    // The whole face takes the touch: a press holds it, its end (or its cancellation) acts.
    button->setTouchHandler([this, button, act = std::move(act)](const engine::TouchEvent& event) {
        engine::Stage& stage = m_ui.stage();
        switch (event.phase) {
        case engine::TouchPhase::Began:
            // Focus ties this touch to the button, so its end arrives here even when the finger
            // has moved off the face.
            stage.setFocus(button, event.id);
            break;
        case engine::TouchPhase::Moved:
            break;
        case engine::TouchPhase::Ended:
        case engine::TouchPhase::Cancelled:
            // Released before act runs, as the action may start leaving this screen.
            stage.setFocus(nullptr, event.id);
            act();
            break;
        }
        return true;
    });
    return *button;
}

// The flag and the cover change together here and nowhere else, so what the user sees matches what
// the order button does.
void MainPage::updateOrderBlock()
{
    m_orderBlocked = m_actions.basketEmpty();
    m_orderCover->setVisible(m_orderBlocked);
}

bool MainPage::onOverlayTouch(const engine::TouchEvent& event)
{
    // Returning false leaves the touch to the buttons below while the menu is closed.
    if (!m_overlay->isHitTestable())
        return false;
    // During a slide the touch is swallowed: nothing below reacts, and no second CloseMenu is sent
    // halfway.
    if (m_ui.properties().blockScreen)
        return true;
    engine::Stage& stage = m_ui.stage();
    if (event.phase == engine::TouchPhase::Began) {
        stage.setFocus(m_overlay, event.id);
    } else if (event.phase == engine::TouchPhase::Ended || event.phase == engine::TouchPhase::Cancelled) {
        stage.setFocus(nullptr, event.id);
        // Switched off before the event goes out, so a further touch cannot ask for closing again.
        m_overlay->setHitTestable(false);
        events::dispatch(m_ui.events(), events::CloseMenu{m_overlay});
    }
    return true;
}

} // namespace velmora::app
