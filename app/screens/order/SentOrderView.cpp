// SPDX-License-Identifier: MIT
#include "app/screens/order/SentOrderView.h"

#include "app/ui/Palette.h"
#include "app/core/AppContext.h"
#include "app/ui/ScreenTransitions.h"
#include "app/orders/OrdersContext.h"
#include "app/screens/BasketAccess.h"
#include "app/screens/SceneNames.h"
#include "app/screens/TopBar.h"
#include "app/screens/order/OrderRows.h"
#include "app/screens/order/OrderScene.h"
#include "app/screens/order/OrderTexts.h"
#include "app/ui/MessageInformPopup.h"
#include "app/ui/SimpleButton.h"
#include "app/ui/UI.h"
#include "app/ui/UiContext.h"
#include "engine/display/Group.h"
#include "engine/display/Rect.h"
#include "engine/display/Text.h"
#include "engine/scene/SceneManager.h"

namespace velmora::app {

namespace {
// Shows an order that is with the shop and lets the customer answer it. The status given at
// construction decides the title, message and buttons through contentOf, and it stays fixed for
// the life of the view, so a new status needs a new view. The layout is worked out from both ends:
// message panel from the top, buttons and total from the bottom, and the rows in what is left.
// Accept and refuse first pass answersOnce, then tell the shop, open a popup and ask the scene to
// slide home; ok leaves the next step to the exchange.
constexpr double MessageHeight = 76;
constexpr double ButtonBarHeight = 100;
using json = nlohmann::ordered_json;
} // namespace

SentOrderView::Content SentOrderView::contentOf(int status, const std::string& deliveryHour,
                                                const UiContext& ui)
{
    const std::string period = orderTexts::periodText(deliveryHour);
    // The period follows the first text after a blank, and a second text goes on its own line
    // below it.
    const auto message = [&](const char* first, const char* second = nullptr) {
        std::string text = ui.getText(first) + " " + period;
        if (second)
            text += "\n" + ui.getText(second);
        return text;
    };
    using Buttons = Content::Buttons;
    switch (status) {
    case eventType::newOrder:
        return {ui.getText("myOrderTitleComValide"),
                message("myOrderPart1ComValide", "myOrderPart2ComValide"), Buttons::none};
    case eventType::orderAccepted:
        return {ui.getText("myOrderTitleComConfirm"), message("myOrderPart1ComConfirm"), Buttons::ok};
    case eventType::otherPeriodProposed:
        return {ui.getText("myOrderTitleComOtherPeriod"), message("myOrderPart1ComOtherPeriod"),
                Buttons::acceptRefuse};
    case eventType::otherPeriodAccepted:
        return {ui.getText("myOrderTitleComOtherPeriodValid"),
                message("myOrderPart1ComOtherPeriodValid", "myOrderPart2ComOtherPeriodValid"), Buttons::none};
    case eventType::otherPeriodConfirmed:
        return {ui.getText("myOrderTitleComOtherPeriodConf"), message("myOrderPart1ComOtherPeriodConf"),
                Buttons::ok};
    // Any other status shows a plain "error" without period or buttons; only the back button is
    // left to leave by.
    default:
        return {"error", "error", Buttons::none};
    }
}

SentOrderView::SentOrderView(ScreenServices services, OrderScene& scene, int status)
    : m_services(services)
    , m_scene(scene)
    , m_status(status)
{
    services.app.properties().orderType = orderDialogType::none;
    const Properties& p = services.ui.properties();
    UiContext& ui = services.ui;
    const BasketAccess& basket = services.basket;
    // Needed before the layout, because the buttons decide how much height remains for the rows.
    const Content content = contentOf(status, basket.order().deliveryHour, ui);

    m_view = scene.view().create<engine::Group>();
    m_view->setId("sentOrderView");
    auto* ground = m_view->create<engine::Rect>(p.width(), p.height());
    ground->setPosition(p.centerX(), p.centerY());
    ground->setFillColor(palette::Cream);

    const UI factory(ui);
    const double messageTop = p.y() + TopBar::Height;
    auto* panel = m_view->create<engine::Rect>(p.width(), MessageHeight);
    panel->setAnchor(0.5, 0);
    panel->setPosition(p.centerX(), messageTop);
    panel->setFillColor({0.96, 0.94, 0.9, 1});
    m_view
        ->append(factory.getTxt(content.message, p.centerX(), messageTop + MessageHeight / 2, 0.5, 0.5,
                                p.width() - 30, MessageHeight - 6, "center", palette::Ink,
                                Properties::regularFont, 13))
        ->setId("sentOrderMessage");

    const double bottom = p.y() + p.height();
    const double buttonsHeight = content.buttons == Content::Buttons::none ? 0 : ButtonBarHeight;
    // Counted upwards from the bottom edge. With buttons the panel centre is 100 + 25 + 4 = 129
    // above it and the rows end at 129 + 25 + 2 = 156; without buttons these are 29 and 56.
    const double panelY = bottom - buttonsHeight - OrderRows::TotalPanelHeight / 2 - 4;
    m_rows = std::make_unique<OrderRows>(ui, *m_view, messageTop + MessageHeight + 2,
                                         panelY - OrderRows::TotalPanelHeight / 2 - 2, basket.basket());
    // A basket of a single line gets no total panel, yet the rows still end above its place, as
    // their lower edge was computed from panelY in either case.
    if (basket.basket().size() > 1)
        OrderRows::addTotalPanel(ui, *m_view, panelY, orderTexts::amountOfOrder(basket.order()));

    const double buttonY = bottom - ButtonBarHeight / 2;
    if (content.buttons == Content::Buttons::ok)
        OrderRows::addButton(ui, *m_view, "sentOrderOk", ui.getText("ok-button.png"), p.centerX(), buttonY,
                             [this] { ok(); });
    if (content.buttons == Content::Buttons::acceptRefuse) {
        OrderRows::addLabelledButton(ui, *m_view, "acceptPeriodButton", "accept_order_button.png",
                                     ui.getText("acceptPeriodText"), p.centerX() - 70, buttonY,
                                     [this] { accept(); });
        OrderRows::addLabelledButton(ui, *m_view, "refusePeriodButton", "refuse_order_button.png",
                                     ui.getText("refusePeriodText"), p.centerX() + 70, buttonY,
                                     [this] { refuse(); });
    }

    m_topBar = std::make_unique<TopBar>(ui, *m_view, content.title);
    m_topBar->fitTitle();
    // The gate is only asked here, not taken: goBack ends in the scene's change listener, which
    // takes it and would refuse if it were already gone.
    m_topBar->addBackButton([this] {
        if (m_scene.gate().isActive())
            m_scene.goBack();
    });
}

// Defined here because the header only forward-declares TopBar and OrderRows, whose full types the
// unique_ptr members need for deletion.
SentOrderView::~SentOrderView() = default;

bool SentOrderView::answersOnce()
{
    // The answer leaves with the slide to the home page: a touch during the slide sends nothing more.
    if (!m_scene.gate().mayNavigate() || m_status != eventType::otherPeriodProposed || m_answered)
        return false;
    m_answered = true;
    return true;
}

void SentOrderView::accept()
{
    if (!answersOnce())
        return;
    // Reached at most once per view. The answer goes out before the slide is requested, so it does
    // not depend on the screen change taking place.
    m_services.orders.notifyShop("acceptNewTime");
    m_services.orders.exchange().sendDataWithConfirmPeriod(eventType::otherPeriodAccepted);
    MessageInformPopup::open(m_services.ui, {"newPeriodValidationAccepted"});
    m_scene.changeScene(sceneNames::homePage, screenTransitions::slideRightCustom);
}

void SentOrderView::refuse()
{
    if (!answersOnce())
        return;
    m_services.orders.notifyShop("rejectNewTime");
    // Cancelling comes before the home page is removed and requested again, so that the page is
    // rebuilt from the state after the cancellation.
    m_services.orders.exchange().sendDataWithCancelOrder(eventType::orderCancelled);
    MessageInformPopup::open(m_services.ui,
                             {"newPeriodValidationCanceled1", std::string("newPeriodValidationCanceled2")});
    // The home page is built afresh, so that its order tile shows the emptied basket.
    m_scene.scenes().removeScene(sceneNames::homePage);
    m_scene.changeScene(sceneNames::homePage, screenTransitions::slideRightCustom);
}

void SentOrderView::ok()
{
    // Takes the gate itself, unlike accept and refuse, because no changeScene follows here. A
    // second touch then finds the gate taken and does not dismiss the answer again.
    if (!m_scene.gate().beginNavigation())
        return;
    // These are the two statuses for which contentOf offers the OK button, so the test holds
    // whenever that button was shown.
    if (m_status == eventType::orderAccepted || m_status == eventType::otherPeriodConfirmed)
        m_services.orders.exchange().answerDismissed(m_status);
}

} // namespace velmora::app
