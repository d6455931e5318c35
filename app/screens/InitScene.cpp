// SPDX-License-Identifier: MIT
#include "app/screens/InitScene.h"

#include "app/content/sync/ContentContext.h"
#include "app/core/AppContext.h"
#include "app/core/ErrorCodeMessage.h"
#include "app/core/EventPayloads.h"
#include "app/core/ScreenTransitions.h"
#include "app/core/SettingsKeys.h"
#include "app/screens/DialogPlaceCode.h"
#include "app/screens/home/HomePage.h"
#include "app/screens/LaunchPicture.h"
#include "app/ui/UiContext.h"
#include "engine/display/Group.h"
#include "engine/display/Image.h"
#include "engine/display/Rect.h"
#include "engine/display/Stage.h"
#include "engine/host/Engine.h"
#include "engine/scene/SceneManager.h"

namespace velmora::app {

// Shows the darkened launch picture and runs the shop code dialog on top of it. Two bus events
// drive the scene: one opens the dialog, the other leaves for the home page. A code typed into the
// dialog goes to submit(), which starts the verification and returns; the move to the home page
// happens only when the goToHomePage event arrives. Both handlers capture this, so the
// subscriptions are kept in members of the scene.
InitScene::InitScene(ScreenContext context)
    : m_context(context)
{
    engine::EventBus& events = context.engine.events();
    m_showDialog = engine::Subscription(events, events::showPlaceCodeDialog,
                                        [this](const engine::Event&) { showPlaceCodeDialog(); });
    m_goHome =
        engine::Subscription(events, events::goToHomePage, [this](const engine::Event&) { goToHomePage(); });
}

InitScene::~InitScene() = default;

void InitScene::onCreate(const engine::Record&)
{
    const Properties& p = m_context.app.properties();
    const LaunchPicture picture = LaunchPicture::choose(m_context.app.device(), p);
    auto* launch = view().create<engine::Image>(m_context.engine.stage().images(), picture.path,
                                                picture.width, picture.height);
    launch->setId("launchPicture");
    launch->setPosition(Properties::ContentWidth / 2, Properties::ContentHeight / 2);

    // Created after the picture so that it lies over it. The picture is centred on the fixed
    // content area, while the shade takes the size and centre of the visible area; at 0.8 opacity
    // a fifth of the picture's brightness comes through.
    auto* shade = view().create<engine::Rect>(p.width(), p.height());
    shade->setId("launchShade");
    shade->setPosition(p.centerX(), p.centerY());
    shade->setFillColor({0, 0, 0, 0.8});
}

void InitScene::onDidShow(const engine::Record&)
{
    scenes().removeHidden();
    // The flag lives in the shared properties, not in the scene, so it stays cleared even when the
    // scene is built again. The event dispatched below comes back to this scene through
    // m_showDialog.
    Properties& p = m_context.app.properties();
    // At the first start the data context decides whether a code is needed; later visits ask for one.
    if (!p.isFirstLoad)
        m_context.engine.events().dispatch(events::showPlaceCodeDialog);
    else
        p.isFirstLoad = false;
}

void InitScene::showPlaceCodeDialog()
{
    // The dialog is built on the first request and only shown again on later ones, so its
    // callbacks are set up once.
    if (m_dialog) {
        m_dialog->show();
        return;
    }
    DialogPlaceCode::Actions actions;
    actions.submit = [this](const std::string& code) {
        submit(code);
    };
    actions.empty = [this] {
        const std::string message =
            m_context.app.dataContext().getText(ErrorCodeMessage::keyFor(ErrorCodeMessage::badChars));
        // The code dialog returns once the error is dismissed. The callback reads m_dialog when it
        // runs, since the member is still empty while these actions are being put together.
        m_context.errors.showError(message, [this] { m_dialog->show(); });
    };
    m_dialog = std::make_unique<DialogPlaceCode>(m_context.ui, view(), std::move(actions));
}

void InitScene::submit(const std::string& code)
{
    // The waiting dialog is asked for before the verification starts, so that an answer dispatched
    // from within verifyKeyCode() cannot come ahead of it.
    events::dispatch(m_context.engine.events(), events::ShowWaitingDialog{.header = "initialization"});
    m_context.content.sync().verifyKeyCode(code);
    m_context.content.stripeIds().shopStripeId(code);
}

void InitScene::goToHomePage()
{
    const std::string shop = m_context.content.sync().shopId();
    // With no shop id there is nothing to look up, but the navigation below still takes place.
    if (!shop.empty())
        m_context.content.stripeIds().shopStripeId(shop);
    engine::SceneOptions options;
    options.effect = screenTransitions::slideRightCustom;
    options.time = Properties::slideScreenTime;
    scenes().gotoScene(HomePage::Name, std::move(options));
}

} // namespace velmora::app
