// SPDX-License-Identifier: MIT
#include "app/screens/order/OrderScene.h"

#include "app/core/EventPayloads.h"
#include "app/core/Properties.h"
#include "app/ui/ScreenTransitions.h"
#include "app/orders/OrdersContext.h"
#include "app/screens/SceneNames.h"
#include "app/screens/ScreenSteps.h"
#include "app/screens/account/MyAccountScene.h"
#include "app/screens/order/BasketView.h"
#include "app/screens/order/SentOrderView.h"
#include "engine/core/Engine.h"
#include "engine/scene/SceneManager.h"

namespace velmora::app {

// Shows either the basket or the order already sent, chosen in onCreate from the stored order
// status, and carries out the screen changes its views ask for. changeScene and goBack only
// dispatch an event; the listener set up here takes the gate and slides, so a request made while
// the gate refuses is dropped. goTo skips the event and takes the same gate itself. Code that has
// already taken the gate must not call changeScene or goTo afterwards, because the second take
// would be refused.
OrderScene::OrderScene(ScreenServices services, bool historyScreen)
    : AppScreen(services, PreviousScreen::removed)
    , m_historyScreen(historyScreen)
{
    m_onChangeScene = events::listen<events::OrderChangeScene>(
        services.engine.events(), [this](const events::OrderChangeScene& change) {
            if (!m_gate.beginNavigation())
                return;
            const std::string target = change.sceneName.value_or(m_cameFrom);
            scenes().gotoScene(target,
                               {change.properties.effect, change.properties.time, change.properties.params});
        });
}

// Defined here, where BasketView and SentOrderView are complete types: the header only
// forward-declares them, and the unique_ptr members need the full types to delete them.
OrderScene::~OrderScene() = default;

void OrderScene::onCreate(const engine::Record& params)
{
    // Not yet the current screen: the current one is the screen this one comes from.
    m_cameFrom = params.text(catalogParams::name, scenes().currentName());
    // Settled before a view is built, because the view is handed this scene and can ask it for
    // viewMode().
    m_mode = OrderViewMode::of(params);
    if (m_historyScreen) {
        m_mode.kind = OrderViewMode::Kind::history;
        m_basketView = std::make_unique<BasketView>(m_services, *this);
        return;
    }
    // One of the two views is made and the other pointer stays null, so users of basketView() and
    // sentOrderView() have to test for null.
    const int status = m_services.orders.exchange().storedStatus();
    if (status == eventType::noOrder || status == eventType::orderCancelled)
        m_basketView =
            std::make_unique<BasketView>(m_services, *this, params.flag(MyAccountScene::AccountCreatedParam));
    else
        m_sentOrderView = std::make_unique<SentOrderView>(m_services, *this, status);
}

void OrderScene::onShown(const engine::Record&)
{
    if (m_basketView)
        m_basketView->resumeStepAfterAccount();
}

void OrderScene::changeScene(std::optional<std::string> sceneName, const char* effect, engine::Record params)
{
    events::dispatch(m_services.engine.events(),
                     events::OrderChangeScene{std::move(sceneName),
                                              {effect, Properties::slideScreenTime, std::move(params)}});
}

void OrderScene::goBack()
{
    const char* back = screenTransitions::slideRightCustom;
    switch (m_mode.kind) {
    case OrderViewMode::Kind::none:
        changeScene(sceneNames::homePage, back);
        return;
    case OrderViewMode::Kind::history:
        changeScene(sceneNames::historyScene, back);
        return;
    case OrderViewMode::Kind::catalog:
        changeScene(m_cameFrom, back, m_mode.catalogRecord);
        return;
    // The type goes along with the options because OrderViewMode counts the options only with type
    // "viewer"; together they reopen the past order in history mode.
    case OrderViewMode::Kind::historyPrev:
        changeScene(
            m_cameFrom, back,
            {{catalogParams::type, std::string("viewer")}, {catalogParams::options, std::string("history")}});
        return;
    }
}

void OrderScene::goTo(const std::string& sceneName, const char* effect, engine::Record params)
{
    if (m_gate.beginNavigation())
        slideTo(scenes(), sceneName, effect, std::move(params));
}

} // namespace velmora::app
