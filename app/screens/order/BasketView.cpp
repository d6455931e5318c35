// SPDX-License-Identifier: MIT
#include "app/screens/order/BasketView.h"

#include "app/ui/Palette.h"
#include "app/core/AppContext.h"
#include "app/core/ErrorPresenter.h"
#include "app/ui/ScreenTransitions.h"
#include "app/orders/OrdersContext.h"
#include "app/orders/pricing/DeliveryArea.h"
#include "app/orders/pricing/PriceRules.h"
#include "app/screens/BasketAccess.h"
#include "app/screens/SceneNames.h"
#include "app/screens/ScreenSteps.h"
#include "app/screens/TopBar.h"
#include "app/screens/account/MyAccountScene.h"
#include "app/screens/order/DeliveryPopup.h"
#include "app/screens/order/HourPicker.h"
#include "app/screens/order/OrderRows.h"
#include "app/screens/order/OrderScene.h"
#include "app/screens/order/OrderTexts.h"
#include "app/ui/MessageInformPopup.h"
#include "app/ui/SimpleButton.h"
#include "app/ui/UiContext.h"
#include "engine/core/Engine.h"
#include "engine/display/Group.h"
#include "engine/display/Rect.h"
#include "engine/display/Text.h"

#include <cmath>
#include <utility>

namespace velmora::app {

namespace {
// Shows the basket and takes the customer from it to the hour picker or the confirmation screen.
// Row buttons change the basket through BasketAccess, after which the rows or the total are
// redrawn from it. The take-away and delivery buttons record the order type and the surcharge in
// the shared Properties, run their checks, and meet in toHourOrConfirmation. When an account is
// needed first, the view is left for the account screen; a new view picks the recorded type up and
// resumeStepAfterAccount continues with it.
constexpr double ButtonBarHeight = 60;
using json = nlohmann::ordered_json;

long long cents(double amount)
{
    return std::llround(amount * 100);
}
} // namespace

BasketView::BasketView(ScreenServices services, OrderScene& scene, bool afterAccount)
    : m_services(services)
    , m_scene(scene)
{
    Properties& properties = services.app.properties();
    const bool history = scene.viewMode().isHistory();
    // The chosen step has to be copied out before orderType is reset below; afterwards nothing
    // would tell take-away from delivery. A past order has no step to resume.
    if (afterAccount && !history &&
        (properties.orderType == orderDialogType::take || properties.orderType == orderDialogType::deliver))
        m_stepAfterAccount = properties.orderType;
    properties.orderType = orderDialogType::none;
    // Comes before buildRows(), which draws whatever basket() then holds.
    if (history)
        services.basket.backToPastOrder();

    const Properties& p = properties;
    UiContext& ui = services.ui;
    m_view = scene.view().create<engine::Group>();
    m_view->setId("basketView");
    auto* ground = m_view->create<engine::Rect>(p.width(), p.height());
    ground->setPosition(p.centerX(), p.centerY());
    ground->setFillColor(palette::Cream);

    const double bottom = p.y() + p.height();
    m_rowsTop = p.y() + TopBar::Height;
    // Laid out from the bottom edge upwards: button bar, a gap of 4, total panel, a gap of 2, then
    // the rows. With bottom at 480 and a panel 40 high, the panel's centre is 480 - 60 - 20 - 4 =
    // 396 and the rows end at 396 - 20 - 2 = 374.
    m_panelY = bottom - ButtonBarHeight - OrderRows::TotalPanelHeight / 2 - 4;
    m_rowsBottom = m_panelY - OrderRows::TotalPanelHeight / 2 - 2;
    // Rows and panel have a group each, so refreshTotal() can clear the panel without touching the
    // rows.
    m_rowsView = m_view->create<engine::Group>();
    m_panelView = m_view->create<engine::Group>();
    buildRows();

    const auto button = [&](const char* id, const std::string& picture, double x,
                            std::function<void()> pressed) {
        OrderRows::addButton(ui, *m_view, id, picture, x, bottom - ButtonBarHeight / 2, std::move(pressed));
    };
    if (history) {
        OrderRows::addLabelledButton(ui, *m_view, "newOrderButton", ui.getText("new_order_button.png"),
                                     ui.getText("orderAgainText"), p.centerX(), bottom - ButtonBarHeight / 2,
                                     [this] { newOrder(); });
    } else {
        button("takeAwayButton", ui.getText("to-take-button.png"), p.centerX() - 78, [this] { takeAway(); });
        button("deliveryButton", ui.getText("delivery-button.png"), p.centerX() + 78, [this] { delivery(); });
    }

    m_topBar = std::make_unique<TopBar>(ui, *m_view, ui.getText(history ? "historytext" : "order"));
    m_topBar->fitTitle();
    m_topBar->addBackButton([this] {
        if (acts())
            m_scene.goBack();
    });
    m_topBar->addInfoButton([this] {
        if (acts())
            m_scene.changeScene(sceneNames::infoScene, screenTransitions::slideLeftCustom);
    });
    m_hourPicker = std::make_unique<HourPicker>(services, scene, *m_view);
}

BasketView::~BasketView() = default;

void BasketView::resumeStepAfterAccount()
{
    // Emptied as it is read, so the step runs at most once. takeAway() and delivery() test acts()
    // again: called before the gate is active, this would use the step up without effect.
    const std::string step = std::exchange(m_stepAfterAccount, {});
    // Back from the account screen without saving: the customer stays here, not sent there again.
    if (step.empty() || !m_services.orders.myAccountData().personDataLoaded)
        return;
    if (step == orderDialogType::take)
        takeAway();
    else
        delivery();
}

// Tested first by each action on the basket, including the steps that a popup or the return from
// the account screen starts.
bool BasketView::acts() const
{
    return m_scene.gate().isActive() && !m_services.app.properties().blockScreen;
}

void BasketView::buildRows()
{
    // The row object goes before the display objects it was built on are cleared.
    m_rows.reset();
    m_rowsView->clear();
    const BasketAccess::Lines& basket = m_services.basket.basket();
    OrderRows::Actions actions;
    // In history mode the actions stay empty functions, which leaves the rows nothing to call. The
    // positions they pass count from 1.
    if (!m_scene.viewMode().isHistory()) {
        actions.remove = [this](std::size_t position) {
            remove(position);
        };
        actions.decrement = [this](std::size_t position) {
            change(position, -1);
        };
        actions.increment = [this](std::size_t position) {
            change(position, 1);
        };
    }
    m_rows = std::make_unique<OrderRows>(m_services.ui, *m_rowsView, m_rowsTop, m_rowsBottom, basket,
                                         std::move(actions));
    refreshTotal();
}

void BasketView::refreshTotal()
{
    const BasketAccess::Lines& basket = m_services.basket.basket();
    m_total = orderTexts::basketTotal(basket);
    m_panelView->clear();
    // With one entry or none there is no panel, but m_total is already set above, and delivery()
    // needs it for the minimum.
    if (basket.size() <= 1)
        return;
    // A past order shows what it cost; the customer's own basket what the order will charge.
    OrderRows::addTotalPanel(m_services.ui, *m_panelView, m_panelY,
                             m_scene.viewMode().isHistory()
                                 ? orderTexts::AmountToPay{m_total, 0}
                                 : orderTexts::amountToPay(basket, m_services.app.properties().DelvryArr));
}

void BasketView::change(std::size_t position, int delta)
{
    if (!acts())
        return;
    // A refused change leaves the row and the total as they are.
    if (!m_services.basket.changeQuantity(position, delta))
        return;
    // Position 1 is basket entry 0; refreshRow() takes the position as it came.
    m_rows->refreshRow(position, m_services.basket.basket()[position - 1]);
    refreshTotal();
}

void BasketView::remove(std::size_t position)
{
    if (!acts())
        return;
    BasketAccess& basket = m_services.basket;
    // Valid positions run from 1 to the size: with three entries 1, 2 and 3 pass, while 0 and 4
    // are ignored.
    if (position == 0 || position > basket.basket().size())
        return;
    basket.removeBasket(position);
    // Updated at once although the rows wait for the timer, so a delivery press in between is held
    // to the reduced basket.
    m_total = orderTexts::basketTotal(basket.basket());
    // The row's own touch is still being handled: the rows go on the next frame.
    m_services.engine.runtime().performWithDelay(1, m_scene.guard([this] {
        if (m_services.basket.productCount() == 0) {
            // Nothing is left to deliver: the next basket is charged only a surcharge accepted for it.
            m_services.app.properties().DelvryArr = {};
            MessageInformPopup::notice(m_services.ui, "basketEmptiedMessage");
            m_scene.goTo(sceneNames::homePage, screenTransitions::slideRightCustom);
        }
        // Runs for an emptied basket too, which also takes the total panel away.
        buildRows();
    }));
}

void BasketView::takeAway()
{
    if (!acts())
        return;
    Properties& properties = m_services.app.properties();
    // Take-away carries no surcharge, so one left from an earlier delivery choice is dropped
    // before anything else is decided.
    setDeliveryCharge({});
    if (m_services.basket.productCount() == 0)
        return;
    // Set before leaving for the account screen: the view built on return reads it to know which
    // step to resume.
    properties.orderType = orderDialogType::take;
    if (!m_services.orders.myAccountData().personDataLoaded) {
        m_scene.changeScene(sceneNames::myAccountScene, screenTransitions::slideLeftCustom,
                            {{catalogParams::state, std::string(myAccountDialogState::create)}});
        return;
    }
    toHourOrConfirmation();
}

// Without an account the minimum is checked first and the account screen follows. With one, the
// order is area, minimum, surcharge, and the first check that fails ends the step with its popup.
void BasketView::delivery()
{
    if (!acts())
        return;
    Properties& properties = m_services.app.properties();
    if (m_services.basket.productCount() == 0)
        return;
    properties.orderType = orderDialogType::deliver;
    setDeliveryCharge({});
    ShopOrderData& shop = m_services.orders.shopData();
    shop.getDeliveryLocations();
    // The popup's buttons reset the surcharge even if this view has gone meanwhile.
    const auto noCharge = [&properties, refresh = m_scene.guard([this] { refreshTotal(); })]() mutable {
        properties.DelvryArr = {};
        refresh();
    };
    const auto takeAwayInstead = m_scene.guard([this] { takeAway(); });
    const std::optional<double> minimum = shop.minimumOrderPrice();
    // Only a total strictly below the minimum fails, and without a minimum none does. For a
    // minimum of 15.00, a total of 14.99 gives 1500 > 1499 and is stopped, while 15.00 passes.
    // m_total leaves the surcharge out, so that cannot help to reach the minimum.
    const bool belowMinimum = minimum && cents(*minimum) > cents(m_total);
    // Reads *minimum, so it may be called only when belowMinimum holds. The missing amount is
    // worked out in cents: 15.00 against 12.40 gives (1500 - 1240) / 100 = 2.60.
    const auto showMinimum = [&] {
        deliveryPopup::showMinimum(
            m_services.ui, orderTexts::amountAsGiven(*minimum),
            orderTexts::moneyText(static_cast<double>(cents(*minimum) - cents(m_total)) / 100),
            {takeAwayInstead, noCharge});
    };
    MyAccountData& account = m_services.orders.myAccountData();
    if (!account.personDataLoaded) {
        // The minimum holds wherever the order goes: the customer learns it before giving an address.
        if (belowMinimum) {
            showMinimum();
            return;
        }
        m_scene.changeScene(sceneNames::myAccountScene, screenTransitions::slideLeftCustom,
                            {{catalogParams::state, std::string(myAccountDialogState::create)}});
        return;
    }
    const DeliveryAreaMatch area = account.isCityInDeliveryArea(shop.deliveryLocations());
    if (!area.inArea) {
        deliveryPopup::showOutOfArea(
            m_services.ui, account.personData.adressPostalCode,
            {m_scene.guard([this] {
                 m_scene.changeScene(
                     sceneNames::myAccountScene, screenTransitions::slideLeftCustom,
                     {{catalogParams::state, std::string(myAccountDialogState::create)},
                      {MyAccountScene::FocusParam, std::string(MyAccountScene::PostalCodeField)}});
             }),
             takeAwayInstead, noCharge});
        return;
    }
    if (belowMinimum) {
        showMinimum();
        return;
    }
    const double extra = pricing::deliverySurcharge(area.extraPrice);
    // Nothing to accept, so the customer is not asked.
    if (extra == 0) {
        toHourOrConfirmation();
        return;
    }
    // Put in force before the question, so the panel already shows the total with it. Refusing
    // runs noCharge, which takes it back; accepting goes on with it still set.
    setDeliveryCharge({"Yes", extra});
    deliveryPopup::showSurcharge(m_services.ui, orderTexts::amountAsGiven(area.extraPrice), noCharge,
                                 m_scene.guard([this] { toHourOrConfirmation(); }));
}

// Charge and panel change together here, since refreshTotal() reads DelvryArr. Code that sets
// DelvryArr directly has to redraw the total itself.
void BasketView::setDeliveryCharge(DeliveryCharge charge)
{
    m_services.app.properties().DelvryArr = std::move(charge);
    refreshTotal();
}

void BasketView::toHourOrConfirmation()
{
    // The order record's total follows the surcharge now in force: it is what the order charges.
    m_services.basket.saveBasket();
    // An hour already held by the order is kept, and the picker is skipped.
    if (m_services.basket.order().deliveryHour.empty()) {
        m_hourPicker->showHour();
        return;
    }
    m_scene.changeScene(sceneNames::confirmOrderScene, screenTransitions::slideLeftCustom);
}

void BasketView::newOrder()
{
    if (!acts())
        return;
    // An order still on record with the exchange blocks a new one, and the basket is left
    // untouched.
    if (m_services.orders.exchange().storedStatus() != eventType::noOrder) {
        m_services.errors.showError(m_services.ui.getText("otherOrderProcessed"));
        return;
    }
    m_services.basket.orderAgain();
    m_scene.goTo(
        sceneNames::orderScene, screenTransitions::slideLeftCustom,
        {{catalogParams::type, std::string("viewer")}, {catalogParams::options, std::string("historyPrev")}});
}

} // namespace velmora::app
