// SPDX-License-Identifier: MIT
#include "app/screens/order/HourPicker.h"

#include "app/ui/Palette.h"
#include "app/core/AppContext.h"
#include "app/core/ErrorPresenter.h"
#include "app/core/EventPayloads.h"
#include "app/core/ScreenTransitions.h"
#include "app/orders/OrdersContext.h"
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
constexpr double ToolBarHeight = 44;
constexpr double RowHeight = 32;
constexpr int VisibleRows = 5;
constexpr double PanelHeight = ToolBarHeight + RowHeight * VisibleRows;
constexpr double OverlayAlpha = 0.7;
constexpr const char* ShopName = "Velmorapp";
} // namespace

HourPicker::HourPicker(ScreenServices services, const engine::Scene& owner, engine::Group& parent,
                       std::function<void()> continuation)
    : m_services(services)
    , m_owner(owner)
    , m_continuation(std::move(continuation))
{
    UiContext& ui = services.ui;
    const Properties& p = ui.properties();
    m_view = parent.create<engine::Group>();
    m_view->setId("hourPicker");
    m_view->setVisible(false);
    auto* overlay = m_view->create<engine::Rect>(p.width(), p.height());
    overlay->setId("hourOverlay");
    overlay->setPosition(p.centerX(), p.centerY());
    overlay->setFillColor(palette::Black);
    overlay->setAlpha(0);
    overlay->setTouchHandler([this](const engine::TouchEvent& event) {
        if (event.phase == engine::TouchPhase::Ended)
            hideHour();
        return true;
    });
    m_overlay = overlay;

    m_panel = m_view->create<engine::Group>();
    m_panel->setPosition(0, p.y() + p.height());
    auto* ground = m_panel->create<engine::Rect>(p.width(), PanelHeight);
    ground->setAnchor(0.5, 0);
    ground->setPosition(p.centerX(), 0);
    ground->setFillColor(palette::White);
    swallowTouches(*ground);
    auto* bar = m_panel->create<engine::Rect>(p.width(), ToolBarHeight);
    bar->setAnchor(0.5, 0);
    bar->setPosition(p.centerX(), 0);
    bar->setFillColor({0.96, 0.94, 0.9, 1});
    const auto textButton = [&](const char* id, const char* key, double x, std::function<void()> pressed) {
        auto label = std::make_unique<engine::Text>(ui.fonts(), ui.getText(key), Properties::boldFont, 16);
        label->setFillColor(palette::Tomato);
        SimpleButton::Options options;
        options.activeObject = std::move(label);
        options.segmented = true;
        options.callback = std::move(pressed);
        auto* button = m_panel->create<SimpleButton>(ui, std::move(options));
        button->setId(id);
        button->setPosition(x, ToolBarHeight / 2);
    };
    textButton("hourCancel", "hourCancelButtonText", p.x() + 50, [this] { hideHour(); });
    textButton("hourConfirm", "hourConfirmButtonText", p.x() + p.width() - 50, [this] { confirm(); });
}

HourPicker::~HourPicker()
{
    if (isShown())
        m_services.app.properties().blockScreen = false;
    m_services.engine.runtime().transitions().cancelAll(*m_panel);
    m_services.engine.runtime().transitions().cancelAll(*m_overlay);
    m_view->removeSelf();
}

bool HourPicker::isShown() const
{
    return m_view->isVisible();
}

void HourPicker::showHour()
{
    events::dispatch(m_services.engine.events(), events::ShowWaitingDialog{});
    m_services.orders.shopData().getHourPeriodFromServer(
        m_owner.guard([this](const json& hours) { hoursRead(hours); }));
}

void HourPicker::hoursRead(const json& hours)
{
    const OrderMoment now = m_services.orders.basketHandler().now();
    const json day = hourPeriods::dayRecordOf(hours, hourPeriods::weekdayOf(now));
    if (!day.is_object() || !day.contains("day_state")) {
        closedToday("issueTxt");
        return;
    }
    if (day["day_state"] != "on") {
        closedToday("shopClose");
        return;
    }
    createPickerWheel(hourPeriods::offeredPeriods(day, m_services.app.properties().orderHours(), now));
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
    std::size_t start = 0;
    for (std::size_t i = 0; i < periods.size(); ++i)
        if (!chosen.empty() && periods[i] == chosen)
            start = i;
    const Properties& p = m_services.ui.properties();
    engine::PickerWheel::Options options;
    options.left = p.x();
    options.top = ToolBarHeight;
    options.width = p.width();
    options.rowHeight = RowHeight;
    options.visibleRows = VisibleRows;
    options.fontName = Properties::pickerWheelFont;
    options.fontSize = 18;
    options.columns = {engine::PickerColumn{periods, start}};
    m_wheel = m_panel->create<engine::PickerWheel>(m_services.engine.stage(), options);
    m_wheel->setId("hourWheel");
}

void HourPicker::slideIn()
{
    Properties& properties = m_services.app.properties();
    const Properties& p = properties;
    properties.blockScreen = true;
    m_services.engine.events().dispatch(events::hideWaitingDialog);
    m_view->setVisible(true);
    m_view->parent()->toFront(m_view);
    engine::Runtime& runtime = m_services.engine.runtime();
    runtime.transitionTo(*m_overlay, {{{engine::Property::Alpha, OverlayAlpha}}, Properties::slideMenuTime});
    runtime.transitionTo(
        *m_panel, {{{engine::Property::Y, p.y() + p.height() - PanelHeight}}, Properties::slideMenuTime});
}

void HourPicker::hideHour()
{
    Properties& properties = m_services.app.properties();
    const Properties& p = properties;
    properties.blockScreen = true;
    engine::Runtime& runtime = m_services.engine.runtime();
    runtime.transitionTo(*m_overlay, {{{engine::Property::Alpha, 0}}, Properties::slideMenuTime});
    engine::TransitionSpec lower{{{engine::Property::Y, p.y() + p.height()}}, Properties::slideMenuTime};
    lower.onComplete = [this] {
        m_view->setVisible(false);
        m_services.app.properties().blockScreen = false;
    };
    runtime.transitionTo(*m_panel, std::move(lower));
}

std::string HourPicker::chosenPeriod() const
{
    const json& data = m_services.orders.basketHandler().order()["data"];
    const json hour = data.is_object() ? data.value("delivery_hour", json("")) : json("");
    return hour.is_string() ? hour.get<std::string>() : "";
}

void HourPicker::confirm()
{
    if (!isShown() || !m_wheel)
        return;
    const std::string chosen = m_wheel->selectedText(0);
    BasketHandler& basket = m_services.orders.basketHandler();
    basket.order()["data"]["delivery_hour"] = chosen;
    basket.saveBasketToFIle(basket.basket(), basket.currentBasketState());
    m_services.orders.myAccountData().personData.time = orderTexts::chosenPeriodText(chosen);
    if (m_continuation) {
        hideHour();
        m_continuation();
        return;
    }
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
