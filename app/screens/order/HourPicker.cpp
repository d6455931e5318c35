// SPDX-License-Identifier: MIT
#include "app/screens/order/HourPicker.h"

#include "app/ui/BottomSheet.h"
#include "app/ui/Palette.h"
#include "app/core/AppContext.h"
#include "app/core/ErrorPresenter.h"
#include "app/core/EventPayloads.h"
#include "app/ui/ScreenTransitions.h"
#include "app/orders/OrdersContext.h"
#include "app/screens/BasketAccess.h"
#include "app/screens/SceneNames.h"
#include "app/screens/ScreenSteps.h"
#include "app/orders/exchange/HourPeriods.h"
#include "app/screens/order/OrderTexts.h"
#include "app/ui/MessageInformPopup.h"
#include "app/ui/PopupFrame.h"
#include "app/ui/SimpleButton.h"
#include "app/ui/UiContext.h"
#include "engine/core/Engine.h"
#include "engine/display/Group.h"
#include "engine/display/Rect.h"
#include "engine/display/Text.h"
#include "engine/scene/Scene.h"
#include "engine/widgets/PickerWheel.h"

namespace velmora::app {

namespace {
// Lets the customer choose one of today's periods on a wheel in a bottom sheet. The constructor
// builds the sheet, its overlay and its two buttons, but no wheel: that comes only when showHour()
// has read the hour file and hoursRead() has found periods to offer. A day that is closed or has
// no usable record leads to a message and the home page instead. Confirming writes the choice to
// the basket and the account before anything else moves on. The wheel pointer and the app-wide
// blockScreen flag are the state to keep in step.
constexpr double OverlayAlpha = 0.7;
constexpr const char* ShopName = "Velmorapp";
} // namespace

HourPicker::HourPicker(ScreenServices services, const engine::Scene& owner, engine::Group& parent,
                       std::function<void()> continuation)
    : m_services(services)
    , m_owner(owner)
    , m_continuation(std::move(continuation))
    , m_sheet(std::make_unique<BottomSheet>(services.engine.runtime(), services.ui.properties(), parent,
                                            "hourPicker", OverlayAlpha))
{
    UiContext& ui = services.ui;
    const Properties& p = ui.properties();
    engine::Rect& overlay = m_sheet->shade();
    overlay.setId("hourOverlay");
    // Only the end of a touch hides the picker, but the handler returns true for every phase.
    overlay.setTouchHandler([this](const engine::TouchEvent& event) {
        if (event.phase == engine::TouchPhase::Ended)
            hideHour();
        return true;
    });
    engine::Group& panel = m_sheet->panel();
    auto* ground = panel.create<engine::Rect>(p.width(), BottomSheet::Height);
    ground->setAnchor(0.5, 0);
    ground->setPosition(p.centerX(), 0);
    ground->setFillColor(palette::White);
    // The ground covers the panel in front of the overlay, whose touch handler would close the
    // picker.
    swallowTouches(*ground);
    // Under the tool bar, which was made first.
    panel.toFront(&m_sheet->toolBar());
    const auto textButton = [&](const char* id, const char* key, double x, std::function<void()> pressed) {
        auto label = std::make_unique<engine::Text>(ui.fonts(), ui.getText(key), Properties::boldFont, 16);
        label->setFillColor(palette::Tomato);
        SimpleButton::Options options;
        options.activeObject = std::move(label);
        options.segmented = true;
        options.callback = std::move(pressed);
        auto* button = panel.create<SimpleButton>(ui, std::move(options));
        button->setId(id);
        button->setPosition(x, BottomSheet::ToolBarHeight / 2);
    };
    textButton("hourCancel", "hourCancelButtonText", p.x() + 50, [this] { hideHour(); });
    textButton("hourConfirm", "hourConfirmButtonText", p.x() + p.width() - 50, [this] { confirm(); });
}

// Normally the end of the slide out clears blockScreen. A picker destroyed while shown does not
// get that far, and the flag, which belongs to the app, would stay set. A hidden picker leaves the
// flag alone.
HourPicker::~HourPicker()
{
    if (isShown())
        m_services.app.properties().blockScreen = false;
}

bool HourPicker::isShown() const
{
    return m_sheet->isShown();
}

void HourPicker::showHour()
{
    events::dispatch(m_services.engine.events(), events::ShowWaitingDialog{});
    m_services.orders.shopData().getHourPeriodFromServer(
        m_owner.guard([this](const json& hours) { hoursRead(hours); }));
}

// The moment is read once, so the weekday and the periods offered cannot fall on different sides
// of midnight. A day without a "day_state" gives "issueTxt"; any state but the string "on" gives
// "shopClose".
void HourPicker::hoursRead(const json& hours)
{
    const OrderMoment now = m_services.basket.now();
    const json day = hourPeriods::dayRecordOf(hours, hourPeriods::weekdayOf(now));
    if (!day.is_object() || !day.contains("day_state")) {
        closedToday("issueTxt");
        return;
    }
    if (day["day_state"] != "on") {
        closedToday("shopClose");
        return;
    }
    createPickerWheel(hourPeriods::offeredPeriods(day, makeOrderHours(), now));
    // Still null when no period is left: createPickerWheel() has then shown its error and there is
    // nothing to slide in.
    if (m_wheel)
        slideIn();
}

void HourPicker::closedToday(const std::string& textKey)
{
    m_services.engine.events().dispatch(events::hideWaitingDialog);
    MessageInformPopup::open(
        m_services.ui, {ShopName, m_services.ui.getText(textKey)}, true, m_owner.guard([this] {
            slideTo(m_owner.scenes(), sceneNames::homePage, screenTransitions::slideRightCustom);
        }));
}

// The old wheel goes first, so with no periods m_wheel stays null and confirm() does nothing. The
// panel holds the wheel; m_wheel only points to it.
void HourPicker::createPickerWheel(const std::vector<std::string>& periods)
{
    if (m_wheel) {
        m_wheel->removeSelf();
        m_wheel = nullptr;
    }
    if (periods.empty()) {
        m_services.errors.showError(m_services.ui.getText("cantTakeOrders"),
                                    m_owner.guard([this] { hideHour(); }));
        return;
    }
    const std::string chosen = chosenPeriod();
    // The wheel opens on the period the order already has: if that is the third one offered, start
    // is 2. With none chosen, or one no longer offered, it opens on the first.
    std::size_t start = 0;
    for (std::size_t i = 0; i < periods.size(); ++i)
        if (!chosen.empty() && periods[i] == chosen)
            start = i;
    m_wheel = m_sheet->panel().create<engine::PickerWheel>(m_services.engine.stage(),
                                                           m_sheet->wheelOptions(periods, start));
    m_wheel->setId("hourWheel");
}

void HourPicker::slideIn()
{
    m_services.app.properties().blockScreen = true;
    m_services.engine.events().dispatch(events::hideWaitingDialog);
    m_sheet->slideIn();
}

void HourPicker::hideHour()
{
    m_services.app.properties().blockScreen = true;
    // The flag is released only when the slide has ended, so the screen stays blocked during the
    // movement.
    m_sheet->slideOut([this] { m_services.app.properties().blockScreen = false; });
}

std::string HourPicker::chosenPeriod() const
{
    return m_services.basket.order().deliveryHour;
}

// Saves the choice first, so that the continuation or the next screen finds it in the order.
// Without a wheel, or with the sheet hidden, there is no choice to take and nothing happens.
void HourPicker::confirm()
{
    if (!isShown() || !m_wheel)
        return;
    const std::string chosen = m_wheel->selectedText(0);
    m_services.basket.choosePeriod(chosen);
    m_services.orders.myAccountData().personData.time = orderTexts::chosenPeriodText(chosen);
    if (m_continuation) {
        hideHour();
        m_continuation();
        return;
    }
    // This way does not hide the picker before the screen changes; if it is destroyed while still
    // shown, the destructor clears blockScreen.
    if (m_services.app.properties().orderType != orderDialogType::none) {
        events::dispatch(
            m_services.engine.events(),
            events::OrderChangeScene{sceneNames::confirmOrderScene,
                                     {screenTransitions::slideLeftCustom, Properties::slideScreenTime, {}}});
        return;
    }
    hideHour();
}

} // namespace velmora::app
