// SPDX-License-Identifier: MIT
#include "app/screens/Startup.h"

#include "app/core/AppContext.h"
#include "app/core/ScreenTransitions.h"
#include "app/screens/InitScene.h"
#include "engine/host/Engine.h"

#include <QFontDatabase>

namespace velmora::app {

/// Alerts until the native alert layer takes them over: remembered, not shown.
class Startup::Alerts : public AlertPresenter {
public:
    void showAlert(const std::string&, const std::string&, const std::vector<std::string>&, Closed) override {}
};

// The alerts are created before the context, which is given a reference to them. They are also
// declared first in the class, so the context is destroyed before them.
Startup::Startup(engine::Engine& engine, AppContextSetup setup)
    : m_engine(engine)
    , m_alerts(std::make_unique<Alerts>())
{
    const engine::Stage& stage = engine.stage();
    // Has to be filled in before the setup is moved into the context on the next statement.
    setup.visibleArea = {stage.screenOriginX(), stage.screenOriginY(), stage.actualContentWidth(),
                         stage.actualContentHeight()};
    m_context = std::make_unique<AppContext>(std::move(setup), engine.runtime(), *m_alerts);
    m_context->startUp();

    // Fonts and transitions are registered before the first gotoScene(), so a screen finds them
    // when it is built. registerTransitions() also reads the width from the context's properties
    // and therefore needs m_context to exist.
    registerFonts();
    engine.stage().setBackgroundColor({1, 1, 1, 1});
    registerTransitions();
    // The factory runs when the scene is needed, not here, and dereferences m_context at that
    // time.
    engine.scenes().registerScene(InitScene::Name, [this] {
        return std::make_unique<InitScene>(*m_context, m_engine.stage());
    });
    engine.scenes().gotoScene(InitScene::Name);

    // The handler captures this and forwards each engine event to the context's lifecycle, so this
    // object has to live for as long as the engine can deliver events.
    engine.setLifecycleHandler([this](engine::LifecycleEvent event) {
        AppLifecycle& lifecycle = m_context->lifecycle();
        switch (event) {
        case engine::LifecycleEvent::Start:
            lifecycle.start();
            break;
        case engine::LifecycleEvent::Suspend:
            lifecycle.suspend();
            break;
        case engine::LifecycleEvent::Resume:
            lifecycle.resume();
            break;
        case engine::LifecycleEvent::Open:
            lifecycle.opened();
            break;
        case engine::LifecycleEvent::Exit:
            lifecycle.exit();
            break;
        }
    });
    // Comes last, when the first screen has been requested and the lifecycle is connected.
    m_context->finishStartUp();
}

// Defined here because the header only declares Alerts and AppContext, and unique_ptr needs the
// complete types to delete them.
Startup::~Startup() = default;

void Startup::registerFonts()
{
    for (const char* name : {Properties::regularFont, Properties::boldFont, Properties::italicFont,
                             Properties::pickerWheelFont}) {
        const FontFace face = Properties::fontFace(name);
        // The first family of the face that this machine has installed.
        for (const std::string& family : face.families)
            if (QFontDatabase::hasFamily(QString::fromStdString(family))) {
                // The alias lets the rest of the app ask for the face by its own name, whatever
                // family stands behind it. When none of the families is installed, no alias is
                // registered for that face.
                m_engine.stage().fonts().registerAlias(face.name, family, face.bold, face.italic);
                break;
            }
    }
}

void Startup::registerTransitions()
{
    // The slide distances are worked out once from the visible width at start-up. A name for which
    // slidePath() gives no path is skipped.
    const double width = m_context->properties().width();
    for (const char* name : {screenTransitions::slideLeftCustom, screenTransitions::slideRightCustom}) {
        const auto path = slidePath(name, width);
        if (!path)
            continue;
        engine::SceneTransition transition;
        transition.incoming.fromX = path->incomingFromX;
        transition.incoming.toX = path->incomingToX;
        transition.outgoing.fromX = path->outgoingFromX;
        transition.outgoing.toX = path->outgoingToX;
        transition.incomingAbove = true;
        m_engine.scenes().registerTransition(name, transition);
    }
}

} // namespace velmora::app
