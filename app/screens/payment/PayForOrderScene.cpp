// SPDX-License-Identifier: MIT
#include "app/screens/payment/PayForOrderScene.h"

#include "app/core/AppContext.h"
#include "app/ui/ScreenTransitions.h"
#include "app/orders/OrdersContext.h"
#include "app/screens/BasketAccess.h"
#include "app/screens/SceneNames.h"
#include "app/screens/ScreenSteps.h"
#include "app/screens/TopBar.h"
#include "app/screens/order/OrderRows.h"
#include "app/screens/order/OrderTexts.h"
#include "app/ui/ImageSheetHelper.h"
#include "app/ui/Palette.h"
#include "app/ui/UI.h"
#include "app/ui/UiContext.h"
#include "engine/core/Engine.h"
#include "engine/display/Group.h"
#include "engine/display/Image.h"
#include "engine/display/Rect.h"
#include "engine/display/Text.h"
#include "engine/scene/SceneManager.h"

namespace velmora::app {

namespace {
// Shows the basket with its total once more before payment and leads on to the payment screen or
// back to the confirmation. onCreate builds everything in one pass, placing the pay button and
// total panel from the bottom up and giving the rows the space that remains. No payment happens
// here: pay only opens the next screen. Both ways out take the same gate, so whichever touch comes
// first wins and later ones do nothing.
constexpr double PanelWidth = 311;
constexpr double PanelHeight = 60;
constexpr double BottomGap = 8;
} // namespace

PayForOrderScene::PayForOrderScene(ScreenServices services)
    : AppScreen(services, PreviousScreen::removed)
{
}

PayForOrderScene::~PayForOrderScene() = default;

void PayForOrderScene::onCreate(const engine::Record&)
{
    const Properties& p = m_services.app.properties();
    UiContext& ui = m_services.ui;
    const UI factory(ui);
    const BasketAccess::Lines basket = m_services.basket.basket();
    // The order is not sent yet, so the surcharge comes from the delivery charge in force, not
    // from a stored order total. The amount is already rounded to cents.
    const orderTexts::AmountToPay amount = orderTexts::amountToPay(basket, p.DelvryArr);
    m_total = amount.total;

    auto* background = view().create<engine::Rect>(p.width(), p.height());
    background->setAnchor(0, 0);
    background->setPosition(p.x(), p.y());
    background->setFillColor({1, 1, 1, 1});

    TopBar bar(ui, view(), ui.getText("VERE DARER"));
    // Wrapped to 40 % of the bar: the size comes down until the title holds in two lines.
    engine::Text& title = bar.title();
    title.setWrapWidth(0.4 * TopBar::Width);
    // Each pass sets the font one size smaller and then counts the lines again. The size test is
    // the floor: from 12 it goes to 11 and 10 and stops there, even if the title still needs more
    // than two lines.
    for (double size = TopBar::TitleSize; title.lines().size() > 2 && size > 10; --size)
        title.setFont(ui.fonts(), Properties::boldFont, size - 1);
    // Back leads to the confirmation screen whatever screen came before.
    bar.addBackButton(guard([this] {
        if (m_gate.beginNavigation())
            slideTo(scenes(), sceneNames::confirmOrderScene, screenTransitions::slideRightCustom);
    }));

    const double bottom = p.y() + p.height();
    const double buttonY = bottom - BottomGap - PayButtonSize / 2;
    // The rows end at the top edge of the button unless the total panel below moves this limit up.
    double listBottom = buttonY - PayButtonSize / 2;
    // A basket of a single line gets no panel, and the rows then keep its 60 units of height.
    if (basket.size() > 1) {
        const double panelY = listBottom - PanelHeight / 2;
        auto* panel = view().append(
            ui.imageSheetHelper().Image("large/my-order-total-panel.png", PanelWidth, PanelHeight));
        panel->setId("payTotalPanel");
        panel->setPosition(p.centerX(), panelY);
        // The texts keep 16 units from the panel's edges: half of 311 is 155.5, so they start and
        // end 139.5 from the centre.
        const double left = p.centerX() - PanelWidth / 2 + 16;
        const double right = p.centerX() + PanelWidth / 2 - 16;
        view()
            .append(factory.getTxt(ui.getText("orderPrizeText"), left,
                                   amount.surcharge > 0 ? panelY - 8 : panelY, 0, 0.5, 0, 0, "left",
                                   palette::Muted, Properties::boldFont, 14))
            ->setId("payTotalLabel");
        // Called without a test because it adds nothing when there is no surcharge.
        OrderRows::addSurchargeLine(ui, view(), "paySurcharge", left, panelY + 11, amount);
        view()
            .append(factory.getTxt(orderTexts::moneyText(m_total), right, panelY, 1, 0.5, 0, 0, "right",
                                   palette::Ink, Properties::boldFont, 16))
            ->setId("payTotal");
        listBottom -= PanelHeight;
    }
    // No actions are passed, so the rows come without delete or quantity buttons and the basket
    // cannot be changed here.
    m_rows = std::make_unique<OrderRows>(ui, view(), p.y() + TopBar::Height, listBottom, basket);

    auto* button = view().append(factory.getImg1("graphics/payMyOrder.png", p.centerX(), buttonY, 0.5, 0.5,
                                                 PayButtonSize, PayButtonSize));
    button->setId("payForOrderButton");
    // Only the end of a touch pays, but every phase returns true.
    button->setTouchHandler(guard([this](const engine::TouchEvent& event) {
        if (event.phase == engine::TouchPhase::Ended)
            pay();
        return true;
    }));
    // Centred on the button's picture, with a type size tied to the button's, so both scale
    // together if PayButtonSize changes.
    view()
        .append(factory.getTxt(ui.getText("payTxt"), p.centerX(), buttonY, 0.5, 0.5, 0, 0, "center",
                               palette::White, Properties::boldFont, 0.16 * PayButtonSize))
        ->setId("payForOrderLabel");
}

void PayForOrderScene::pay()
{
    // Taking the gate first keeps a double touch from starting a second slide.
    if (m_gate.beginNavigation())
        slideTo(scenes(), sceneNames::paymentUI, screenTransitions::slideLeftCustom);
}

} // namespace velmora::app
