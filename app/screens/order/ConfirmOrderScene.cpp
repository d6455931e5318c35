// SPDX-License-Identifier: MIT
#include "app/screens/order/ConfirmOrderScene.h"

#include "app/ui/Palette.h"
#include "app/content/sync/ContentContext.h"
#include "app/core/AlertPresenter.h"
#include "app/core/AppContext.h"
#include "app/core/ErrorCodeMessage.h"
#include "app/core/ErrorPresenter.h"
#include "app/core/EventPayloads.h"
#include "app/ui/ScreenTransitions.h"
#include "app/orders/OrdersContext.h"
#include "app/screens/BasketAccess.h"
#include "app/screens/SceneNames.h"
#include "app/screens/ScreenSteps.h"
#include "app/screens/TopBar.h"
#include "app/screens/compose/VerticalList.h"
#include "app/orders/exchange/HourPeriods.h"
#include "app/screens/order/HourPicker.h"
#include "app/screens/order/OrderRows.h"
#include "app/screens/order/OrderTexts.h"
#include "app/ui/MessageInformPopup.h"
#include "app/ui/SimpleButton.h"
#include "app/ui/UI.h"
#include "app/ui/UiContext.h"
#include "engine/core/Engine.h"
#include "engine/display/Group.h"
#include "engine/display/Line.h"
#include "engine/display/Rect.h"
#include "engine/display/Text.h"
#include "engine/native/NativeLayer.h"
#include "engine/scene/SceneManager.h"
#include "engine/widgets/ScrollView.h"

#include <algorithm>

namespace velmora::app {

namespace {
using json = nlohmann::ordered_json;
// Shows the finished order for a last look and, on the order button, checks it again and passes it
// on. onCreate lays out entries, address and hour from top to bottom in a scrolling list, with the
// amount and the button fixed below. confirm() asks the server for the opening hours, hoursRead()
// holds the chosen period against them, and send() either submits the order or moves to the
// payment screen. The period is held by the basket's order, the account's personData and the text
// on screen, which have to agree.
constexpr engine::Color Ink = palette::Ink;
constexpr engine::Color Accent = palette::Tomato;
constexpr double LineGap = 18;
constexpr double SectionGap = 24;
// The room the amount to pay and the order button keep at the bottom, below the scrolling part.
constexpr double ButtonBand = 118;
// Keeps the amount and its rule inside ButtonBand: the rule is 17 higher, 113 above the bottom
// edge, which is less than 118.
constexpr double TotalAboveBottom = 96;
// The room a line's amount keeps at the right of its title.
constexpr double LineAmountWidth = 64;

} // namespace

ConfirmOrderScene::ConfirmOrderScene(ScreenServices services)
    : AppScreen(services, PreviousScreen::removed)
{
    engine::EventBus& bus = services.engine.events();
    // The back button and the address link only dispatch events; these two listeners do the
    // navigation. Both ask the gate first, and when it refuses, the event has no effect. They
    // capture this, so they must not outlive the scene.
    m_listeners.push_back(events::listen<events::ConfirmOrderChangeScene>(
        bus, [this](const events::ConfirmOrderChangeScene& change) {
            if (m_gate.beginNavigation())
                scenes().gotoScene(change.sceneName, {change.properties.effect, change.properties.time,
                                                      change.properties.params});
        }));
    m_listeners.emplace_back(bus, events::goToAccountScreen, [this](const engine::Event&) {
        if (m_gate.beginNavigation())
            slideTo(scenes(), sceneNames::myAccountScene, screenTransitions::slideLeftCustom,
                    {{catalogParams::state, std::string(myAccountDialogState::edit)}});
    });
}

ConfirmOrderScene::~ConfirmOrderScene() = default;

void ConfirmOrderScene::onCreate(const engine::Record&)
{
    UiContext& ui = m_services.ui;
    const Properties& p = ui.properties();
    const UI factory(ui);
    MyAccountData& account = m_services.orders.myAccountData();
    const PersonData& person = account.personData;
    // person refers to this same personData, so the hour text further down shows the value set
    // here.
    account.personData.time = m_services.basket.order().deliveryHour;
    const std::string mode = m_services.app.properties().orderType;

    auto* ground = view().create<engine::Rect>(p.width(), p.height());
    ground->setPosition(p.centerX(), p.centerY());
    ground->setFillColor(palette::Cream);

    // Everything between the top bar and the order button scrolls when a long order does not fit.
    const double listTop = p.y() + TopBar::Height;
    const double listHeight = p.height() - TopBar::Height - ButtonBand;
    engine::ScrollView* list =
        createVerticalList(m_services.engine.stage(), view(), p.x(), listTop, p.width(), listHeight, 12);
    list->setId("confirmScroll");
    engine::Group& content = list->content();

    // These are positions inside the list, which itself starts at p.x(). On a width of 320 the
    // text runs from 24 to 296.
    const double left = 24;
    const double right = p.width() - 24;
    double y = 26;
    // This helper and the two after it take y by reference and draw at its current value without
    // moving it. The code between the calls advances y, so the order of the statements is the
    // layout.
    const auto text = [&](const std::string& id, const std::string& shown, const char* font, double size,
                          const engine::Color& colour = Ink) {
        auto* t = static_cast<engine::Text*>(content.append(
            factory.getTxt(shown, left, y, 0, 0.5, right - left, 0, "left", colour, font, size)));
        t->setId(id);
        return t;
    };
    const auto amount = [&](const std::string& id, double value, double size) {
        content
            .append(factory.getTxt(orderTexts::moneyText(value), right, y, 1, 0.5, 0, 0, "right", Accent,
                                   Properties::boldFont, size))
            ->setId(id);
    };
    const auto link = [&](const std::string& id, std::function<void()> pressed) {
        auto* group = content.create<engine::Group>();
        group->setId(id);
        // The label comes first because the underline takes its length from the label's measured
        // width.
        auto* label = static_cast<engine::Text*>(
            group->append(factory.getTxt(ui.getText("confirmOrderEditAdresse"), left, y, 0, 0.5, 0, 0, "left",
                                         Accent, Properties::regularFont, 13)));
        auto* underline = group->create<engine::Line>(engine::Point{left, y + 9},
                                                      engine::Point{left + label->width(), y + 9});
        underline->setStrokeColor(Accent);
        underline->setStrokeWidth(1);
        // The handler keeps its own copy of pressed, since it outlives this call. Only the end of
        // a touch counts, and only while acts() holds.
        group->setTouchHandler([this, pressed = std::move(pressed)](const engine::TouchEvent& event) {
            if (event.phase == engine::TouchPhase::Ended && acts())
                pressed();
            return true;
        });
    };
    // An order type that is neither take-away nor delivery gives a null key, which keyText turns
    // into an empty title instead of passing it to getText.
    const auto byMode = [&mode](const char* take, const char* deliver) -> const char* {
        if (mode == orderDialogType::take)
            return take;
        return mode == orderDialogType::deliver ? deliver : nullptr;
    };
    const auto keyText = [&ui](const char* key) {
        return key ? ui.getText(key) : std::string();
    };

    // What is ordered, one line an entry, and the delivery surcharge accepted on the basket.
    text("confirmLinesTitle", ui.getText("confirmOrderLines"), Properties::boldFont, 15);
    y += LineGap + 6;
    const BasketAccess::Lines& basket = m_services.basket.basket();
    const std::vector<orderTexts::OrderLine> ordered = orderTexts::orderLines(basket);
    for (std::size_t i = 0; i < ordered.size(); ++i) {
        const std::string n = std::to_string(i + 1);
        // A long title wraps short of the line's amount; the line grows with it.
        auto* line = static_cast<engine::Text*>(content.append(
            factory.getTxt(ordered[i].text, left, y - LineGap / 2, 0, 0, right - left - LineAmountWidth, 0,
                           "left", Ink, Properties::regularFont, 13)));
        line->setId("confirmLine" + n);
        amount("confirmLineTotal" + n, ordered[i].total, 13);
        // A title 14 high still takes the full 18; one wrapped to 32 takes 34, which keeps the
        // next entry clear of it.
        y += std::max(LineGap, line->height() + 2);
    }
    const orderTexts::AmountToPay toPay =
        orderTexts::amountToPay(basket, m_services.app.properties().DelvryArr);
    OrderRows::addSurchargeLine(ui, content, "confirmSurcharge", left, y, toPay);
    // Without a surcharge no room is left for its line.
    if (toPay.surcharge > 0)
        y += LineGap;
    y += SectionGap - 8;
    text("confirmAddressTitle", keyText(byMode("confirmOrderTitleTake", "confirmOrderTitleDeliver")),
         Properties::boldFont, 15);
    y += LineGap + 6;
    // The number of lines is fixed: an empty field still takes its 18, so the block is always 5 *
    // 18 = 90 high.
    const std::string lines[] = {person.adressName + " - " + person.adressSurrname, person.adress,
                                 person.adressPostalCode + " - " + person.adressCity, person.adressPhone,
                                 person.adressMail};
    for (std::size_t i = 0; i < std::size(lines); ++i) {
        text("confirmAddressLine" + std::to_string(i + 1), lines[i], Properties::regularFont, 13);
        y += LineGap;
    }
    link("editAddressLink", [this] { m_services.engine.events().dispatch(events::goToAccountScreen); });
    // The link sits under the last line: the next title keeps clear of it.
    y += SectionGap + 8;
    text("confirmHourTitle", keyText(byMode("confirmOrderHourTake", "confirmOrderHourDeliver")),
         Properties::boldFont, 15);
    y += LineGap + 6;
    // Kept because the hour picker's callback and hoursRead() rewrite this text later.
    m_hourText = text("confirmHourText", person.time, Properties::boldFont, 16, Accent);
    y += LineGap + 4;
    // The picker is created only at the end of onCreate; the lambda reads the member when pressed,
    // not now.
    link("editHourLink", [this] { m_hourPicker->showHour(); });
    y += LineGap;
    // Has to follow the last element, when y is final. With a list height of 300, y = 282 just
    // fits and scrolling is off; from 283 on the list scrolls.
    list->setVerticalScrollDisabled(y + LineGap <= listHeight);

    // The amount to pay stays in sight beside the order button, however far the list scrolls.
    const double totalY = p.y() + p.height() - TotalAboveBottom;
    auto* rule = view().create<engine::Rect>(p.width() - 32, 1);
    rule->setPosition(p.centerX(), totalY - 17);
    rule->setFillColor(palette::Border);
    // Placed in the screen and not in the list, so p.x() is added to the list's own margins here.
    view()
        .append(factory.getTxt(ui.getText("confirmOrderAmount"), p.x() + left, totalY, 0, 0.5, 0, 0, "left",
                               Ink, Properties::boldFont, 15))
        ->setId("confirmAmountTitle");
    view()
        .append(factory.getTxt(orderTexts::moneyText(toPay.total), p.x() + right, totalY, 1, 0.5, 0, 0,
                               "right", Accent, Properties::boldFont, 16))
        ->setId("confirmTotal");

    SimpleButton::Options options;
    options.active = ui.getText("order-button.png");
    // Both states use the same picture, so a disabled button is told apart by its alpha, set
    // below.
    options.inactive = options.active;
    options.callback = std::function<void()>([this] { confirm(); });
    m_orderButton = view().create<SimpleButton>(ui, std::move(options));
    m_orderButton->setId("orderButton");
    m_orderButton->setPosition(p.centerX(), p.y() + p.height() - 50);
    // The delivery check, once: the area may have been left by an address change.
    if (mode == orderDialogType::deliver &&
        !account.isCityInDeliveryArea(m_services.orders.shopData().deliveryLocations()).inArea) {
        // confirm() tests this flag too, so the order is refused there independently of the
        // button's own state.
        m_orderActive = false;
        m_orderButton->deactivate();
        m_orderButton->setAlpha(InactiveAlpha);
    }

    const ShopDescription shop = m_services.content.getMainPageData();
    m_topBar = std::make_unique<TopBar>(ui, view(), shop.label);
    m_topBar->fitTitle();
    m_topBar->addBackButton([this] {
        if (acts())
            events::dispatch(m_services.engine.events(),
                             events::ConfirmOrderChangeScene{
                                 sceneNames::orderScene,
                                 {screenTransitions::slideRightCustom, Properties::slideScreenTime, {}}});
    });
    // The picker's callback takes the period from personData, not from the basket's order.
    m_hourPicker = std::make_unique<HourPicker>(m_services, *this, view(), [this] {
        m_hourText->setText(m_services.orders.myAccountData().personData.time);
    });
}

bool ConfirmOrderScene::acts() const
{
    return m_gate.isActive() && !m_services.app.properties().blockScreen;
}

void ConfirmOrderScene::confirm()
{
    if (!acts() || !m_orderActive)
        return;
    // Tested before the waiting dialog opens, so this way out has no dialog to close.
    if (!m_services.content.sync().isConnected()) {
        m_services.errors.showError(
            m_services.ui.getText(ErrorCodeMessage::keyFor(ErrorCodeMessage::networkError)));
        return;
    }
    events::dispatch(m_services.engine.events(), events::ShowWaitingDialog{});
    // The answer arrives in hoursRead(), which decides whether the order goes on.
    m_services.orders.shopData().getHourPeriodFromServer(
        guard([this](const json& hours) { hoursRead(hours); }));
}

void ConfirmOrderScene::hoursRead(const json& hours)
{
    BasketAccess& basket = m_services.basket;
    // Read once and used for both the weekday and the offered periods. Two readings around
    // midnight could pair one day's record with the next day's time.
    const OrderMoment now = basket.now();
    const json day = hourPeriods::dayRecordOf(hours, hourPeriods::weekdayOf(now));
    // Without a usable record for today the period cannot be checked. It is kept, so the customer
    // can simply press the button again.
    if (!day.is_object() || day.empty()) {
        m_services.natives.showAlert("Alert", "Sorry! There is time issue, please try again", {"Ok"});
        m_services.engine.events().dispatch(events::hideWaitingDialog);
        return;
    }
    const std::string chosen = basket.order().deliveryHour;
    const std::vector<std::string> offered = hourPeriods::offeredPeriods(day, makeOrderHours(), now);
    // The period has to equal one of those offered now, character for character. One that was on
    // offer when picked may have dropped out while the customer stayed on this screen.
    if (chosen.empty() || std::find(offered.begin(), offered.end(), chosen) == offered.end()) {
        // All three copies are emptied before the picker opens. If the customer then picks
        // nothing, the next press finds no period and ends up here again.
        basket.forgetPeriod();
        m_services.orders.myAccountData().personData.time = "";
        m_hourText->setText("");
        m_hourPicker->showHour();
        return;
    }
    send();
}

void ConfirmOrderScene::send()
{
    const json& stripe = m_services.app.dataContext().stateFiles().stripeIdArr();
    // is_object() comes first because value() throws on any other kind of JSON. The default is a
    // json value and not a string, so a subscription of another type simply compares unequal.
    const bool business = stripe.is_object() && stripe.value("subscription", json("")) == "business";
    if (!business) {
        // Here the order is not submitted: the payment screen takes over.
        slideTo(scenes(), sceneNames::payForOrder, screenTransitions::slideLeftCustom);
        m_services.engine.events().dispatch(events::hideWaitingDialog);
        return;
    }
    // The notice to the shop, the message and the move to the home page wait for the exchange to
    // call back.
    m_services.orders.exchange().sendDataWithOrder(
        eventType::newOrder, guard([this] {
            m_services.orders.notifyShop("sendOrderTime");
            MessageInformPopup::open(m_services.ui, {"validationmsg1", std::string("validationmsg2")});
            slideTo(scenes(), sceneNames::homePage, screenTransitions::slideLeftCustom);
        }));
    // Stands outside the callback, so hiding the dialog does not depend on the exchange calling
    // back.
    m_services.engine.events().dispatch(events::hideWaitingDialog);
}

} // namespace velmora::app
