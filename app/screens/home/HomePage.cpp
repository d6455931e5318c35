// SPDX-License-Identifier: MIT
#include "app/screens/home/HomePage.h"

#include "app/content/sync/ContentContext.h"
#include "app/core/AppContext.h"
#include "app/core/EventPayloads.h"
#include "app/ui/ScreenTransitions.h"
#include "app/screens/BasketAccess.h"
#include "app/screens/SceneNames.h"
#include "app/screens/ScreenSteps.h"
#include "app/screens/home/MainPage.h"
#include "app/screens/home/SideMenu.h"
#include "app/ui/UiContext.h"
#include "engine/core/Engine.h"
#include "engine/display/Group.h"
#include "engine/display/Rect.h"
#include "engine/scene/SceneManager.h"

namespace velmora::app {

// The listeners are registered here, before onCreate has built the main page and the menu.
// slideMenu dereferences both, so it relies on onCreate having run by the time a menu event
// arrives.
HomePage::HomePage(ScreenServices services)
    : AppScreen(services, PreviousScreen::removed)
{
    engine::EventBus& bus = services.engine.events();
    m_listeners.emplace_back(bus, events::openMenu, [this](const engine::Event&) { slideMenu(true); });
    m_listeners.emplace_back(bus, events::closeMenu, [this](const engine::Event&) { slideMenu(false); });
    m_listeners.emplace_back(bus, events::goToInfoPage,
                             [this](const engine::Event&) { navigate(sceneNames::infoScene); });
    m_listeners.push_back(events::listen<events::OnRowInMenuClicked>(
        bus, [this](const events::OnRowInMenuClicked& row) { onRow(row.index); }));
}

HomePage::~HomePage() = default;

// The basket that the history button put aside is restored before the main page is built, so the
// basketEmpty action counts the customer's own products.
void HomePage::onCreate(const engine::Record&)
{
    Properties& p = m_services.app.properties();
    p.orderType = orderDialogType::none;
    const ShopDescription shop = m_services.content.getMainPageData();
    m_services.basket.restorePutAsideBasket();

    const ShopPaths paths = m_services.content.shopPaths();
    m_layout = view().create<engine::Group>();
    m_layout->setId("homeLayout");
    MainPage::Actions actions;
    actions.menuCard = [this] {
        navigate(sceneNames::menuCardScene);
    };
    actions.order = [this] {
        navigate(sceneNames::orderScene);
    };
    actions.history = [this] {
        // The gate is checked before the basket is put aside. navigate would refuse too, but by
        // then the basket would be gone while the customer stayed on this page.
        if (!m_gate.isActive())
            return;
        m_services.basket.putBasketAside();
        navigate(sceneNames::historyScene);
    };
    actions.basketEmpty = [this] {
        return m_services.basket.productCount() == 0;
    };
    // The layout group owns both parts; m_mainPage and m_menu are plain pointers into it. The
    // casts hold because append is handed an object of exactly that type.
    m_mainPage = static_cast<MainPage*>(m_layout->append(std::make_unique<MainPage>(
        m_services.ui, shop, paths.HomeBackgroundImagePath().string(), std::move(actions))));
    m_menu = static_cast<SideMenu*>(m_layout->append(std::make_unique<SideMenu>(
        m_services.ui, paths.LogoImagePath().string(), [this] { changeOfShop(); })));
    // The closed position, equal to the target slideMenu computes with a shift of 0.
    m_menu->setX(p.x() - Properties::widthOfMenu);
}

void HomePage::onDidHide()
{
    scenes().removeScene(name());
}

// Runs three transitions of equal duration side by side: page, shade and menu. The targets are
// absolute, so a repeated open or close does not add up. With p.x() at 0 and a menu width of 200,
// opening moves the page to 200 and the menu to 0; closing moves them to 0 and -200.
void HomePage::slideMenu(bool open)
{
    Properties& p = m_services.app.properties();
    engine::Runtime& runtime = m_services.engine.runtime();
    // Stays set until the menu's transition completes, which is the one transition here with a
    // completion handler.
    p.blockScreen = true;
    const double shift = open ? Properties::widthOfMenu : 0;
    engine::TransitionSpec page;
    page.to = {{engine::Property::X, shift}};
    page.time = Properties::slideMenuTime;
    runtime.transitionTo(*m_mainPage, page);

    engine::TransitionSpec shade;
    shade.to = {{engine::Property::Alpha, open ? Properties::mainPageOverlayAlpha : 0}};
    shade.time = Properties::slideMenuTime;
    runtime.transitionTo(m_mainPage->overlay(), shade);

    engine::TransitionSpec menu;
    menu.to = {{engine::Property::X, p.x() - Properties::widthOfMenu + shift}};
    menu.time = Properties::slideMenuTime;
    menu.onComplete = guard([this, open] {
        // Announced after opening alone; it is what makes the side menu's rows accept touches
        // again.
        if (open)
            m_services.engine.events().dispatch(events::menuOpened);
        m_services.app.properties().blockScreen = false;
    });
    runtime.transitionTo(*m_menu, menu);
}

void HomePage::nextFrame(std::function<void()> call)
{
    afterThisFrame(*this, m_services.engine.runtime(), std::move(call));
}

// When the gate refuses, the call does nothing and the parameters are dropped.
void HomePage::navigate(const std::string& scene, engine::Record params)
{
    if (m_gate.beginNavigation())
        slideTo(scenes(), scene, screenTransitions::slideLeftCustom, std::move(params));
}

// Maps rows 1 to 3 onto the table: row 2 takes screens[1], the site info, with the normal state,
// while row 3 opens the credits without a state. Row 4 is announced as well but ignored here,
// since the side menu has already called changeOfShop for it.
void HomePage::onRow(int index)
{
    static constexpr const char* screens[] = {sceneNames::myAccountScene, sceneNames::siteInfo,
                                              sceneNames::creditsScene};
    if (index < 1 || index > 3)
        return;
    engine::Record params;
    if (index != 3)
        params.set("state", std::string(myAccountDialogState::normal));
    // The scene name and parameters are captured by value because the call runs after this method
    // has returned.
    nextFrame([this, scene = std::string(screens[index - 1]), params] { navigate(scene, params); });
}

void HomePage::changeOfShop()
{
    if (m_services.basket.orderStatus() != eventType::noOrder) {
        m_services.errors.showError(m_services.app.dataContext().getText("otherOrderProcessed"), {});
        return;
    }
    // The gate is taken at once rather than in the next frame, and after the open order check, so
    // a refused change leaves navigation free.
    if (!m_gate.beginNavigation())
        return;
    nextFrame([this] {
        m_services.basket.resetForOtherShop();
        m_services.app.properties().DelvryArr = {};
        DataContext& data = m_services.app.dataContext();
        data.deleteDocumentsDirectory();
        scenes().removeHidden();
        // init must follow the deletion above, so that the data context starts again after the old
        // shop's documents are gone.
        data.init();
        m_services.app.pushPlugin().deleteTag("UserType");
        m_services.content.shopDescription().setChangePizzeria(true);
        scenes().gotoScene(sceneNames::initScene);
    });
}

} // namespace velmora::app
