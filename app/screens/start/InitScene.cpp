// SPDX-License-Identifier: MIT
#include "app/screens/start/InitScene.h"

#include "app/content/sync/ContentContext.h"
#include "app/core/AppContext.h"
#include "app/core/ErrorCodeMessage.h"
#include "app/core/EventPayloads.h"
#include "app/ui/ScreenTransitions.h"
#include "app/core/SettingsKeys.h"
#include "app/screens/start/DialogPlaceCode.h"
#include "app/screens/home/HomePage.h"
#include "app/screens/start/LaunchPicture.h"
#include "app/ui/UiContext.h"
#include "engine/display/Group.h"
#include "engine/display/Image.h"
#include "engine/display/Rect.h"
#include "engine/display/Stage.h"
#include "engine/core/Engine.h"
#include "engine/scene/SceneManager.h"

namespace velmora::app {

// Shows the darkened launch picture and gets the customer from a shop code to the home page. Two
// events drive it: showPlaceCodeDialog opens the code dialog, and goToHomePage leaves the screen.
// A typed code goes from the dialog to submit(), which starts the verification but doesn't change
// the scene itself; that waits for the event. The subscriptions are made here, before the screen
// is shown, because onShown may dispatch the first of these events itself.
InitScene::InitScene(ScreenServices services)
    : AppScreen(services, PreviousScreen::kept)
{
    engine::EventBus& events = services.engine.events();
    m_showDialog = engine::Subscription(events, events::showPlaceCodeDialog,
                                        guard([this](const engine::Event&) { showPlaceCodeDialog(); }));
    m_goHome = engine::Subscription(events, events::goToHomePage,
                                    guard([this](const engine::Event&) { goToHomePage(); }));
}

InitScene::~InitScene() = default;

void InitScene::onCreate(const engine::Record&)
{
    const Properties& p = m_services.app.properties();
    const LaunchPicture picture = LaunchPicture::choose(m_services.app.device(), p);
    auto* launch = view().create<engine::Image>(m_services.engine.stage().images(), picture.path,
                                                picture.width, picture.height);
    launch->setId("launchPicture");
    launch->setPosition(Properties::ContentWidth / 2, Properties::ContentHeight / 2);

    // Created after the picture and therefore on top of it. Black at 0.8 leaves a fifth of the
    // picture's brightness: a value of 200 shows as 40.
    auto* shade = view().create<engine::Rect>(p.width(), p.height());
    shade->setId("launchShade");
    shade->setPosition(p.centerX(), p.centerY());
    shade->setFillColor({0, 0, 0, 0.8});
}

// The flag lives in the app's properties, so it outlasts this screen. The first visit finds it
// true, clears it and opens nothing; the next finds it false and dispatches the event that comes
// back to showPlaceCodeDialog().
void InitScene::onShown(const engine::Record&)
{
    scenes().removeHidden();
    Properties& p = m_services.app.properties();
    // At the first start the data context decides whether a code is needed; later visits ask for one.
    if (!p.isFirstLoad)
        m_services.engine.events().dispatch(events::showPlaceCodeDialog);
    else
        p.isFirstLoad = false;
}

// Builds the dialog on the first request and reuses it afterwards. A new one is already visible,
// so show() is needed only for the later requests.
void InitScene::showPlaceCodeDialog()
{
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
            m_services.app.dataContext().getText(ErrorCodeMessage::keyFor(ErrorCodeMessage::badChars));
        // The dialog has hidden itself by now and comes back when the message is closed. m_dialog
        // is set by then, as only the finished dialog runs this action.
        m_services.errors.showError(message, guard([this] { m_dialog->show(); }));
    };
    m_dialog = std::make_unique<DialogPlaceCode>(m_services.ui, view(), std::move(actions));
}

void InitScene::submit(const std::string& code)
{
    // The waiting dialog goes up before the requests start, so an answer that hides it can't come
    // too early.
    events::dispatch(m_services.engine.events(), events::ShowWaitingDialog{.header = "initialization"});
    m_services.content.sync().verifyKeyCode(code);
    m_services.content.stripeIds().shopStripeId(code);
}

// Leaves for the home page whether or not a shop is known; an empty id only skips the shopStripeId
// request. That request is repeated here with the stored id because this event can also arrive
// without a code having been typed.
void InitScene::goToHomePage()
{
    const std::string shop = m_services.content.sync().shopId();
    if (!shop.empty())
        m_services.content.stripeIds().shopStripeId(shop);
    engine::SceneOptions options;
    options.effect = screenTransitions::slideRightCustom;
    options.time = Properties::slideScreenTime;
    scenes().gotoScene(HomePage::Name, std::move(options));
}

} // namespace velmora::app
