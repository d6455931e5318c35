// SPDX-License-Identifier: MIT
#include "app/screens/Startup.h"

#include "app/content/sync/ContentContext.h"
#include "app/core/AppContext.h"
#include "app/core/ScreenTransitions.h"
#include "app/screens/DialogCheckAppVersion.h"
#include "app/screens/ErrorDialogPresenter.h"
#include "app/screens/HomePage.h"
#include "app/screens/InitScene.h"
#include "app/screens/PlaceCodeInput.h"
#include "app/ui/DialogWaitingForResponce.h"
#include "app/ui/ErrorDialog.h"
#include "app/ui/PopUps.h"
#include "app/ui/UiContext.h"
#include "engine/host/Driver.h"
#include "engine/host/Engine.h"

#include <QFontDatabase>

namespace velmora::app {

/// Alerts until the native alert layer takes them over: remembered, not shown.
class Startup::Alerts : public AlertPresenter {
public:
    void showAlert(const std::string&, const std::string&, const std::vector<std::string>&, Closed) override {}
};

Startup::Startup(engine::Engine& engine, AppContextSetup setup, engine::NetworkReports& reports,
                 StorePageOpener openStorePage)
    : m_engine(engine)
    , m_openStorePage(std::move(openStorePage))
    , m_alerts(std::make_unique<Alerts>())
{
    engine::Stage& stage = engine.stage();
    setup.visibleArea = {stage.screenOriginX(), stage.screenOriginY(), stage.actualContentWidth(),
                         stage.actualContentHeight()};
    stage.images().setRoot(setup.resourcesDir);

    // The data context with what loading it brings: the cloud layer and the error dialog.
    m_context = std::make_unique<AppContext>(std::move(setup), engine.runtime(), *m_alerts);
    DataContext& data = m_context->dataContext();
    m_ui = std::make_unique<UiContext>(engine, m_context->properties(),
                                       [&data](const std::string& key) { return data.getText(key); });
    m_errorDialog = std::make_unique<ErrorDialog>(*m_ui);
    m_errors = std::make_unique<ErrorDialogPresenter>(*m_errorDialog);
    m_content = std::make_unique<ContentContext>(*m_context, reports, *m_errors);
    m_context->startUp();

    // The listeners that must exist before the first start event.
    m_waitingDialog = std::make_unique<DialogWaitingForResponce>(*m_ui);
    m_popUps = std::make_unique<PopUps>(*m_ui);

    registerFonts();
    stage.setBackgroundColor({1, 1, 1, 1});
    registerTransitions();
    registerScenes();
    engine.scenes().gotoScene(InitScene::Name);
    connectLifecycle();
    checkAppVersion();
}

Startup::~Startup()
{
    // The screens hold the modules; they go first.
    m_engine.scenes().removeScene(HomePage::Name);
    m_engine.scenes().removeScene(InitScene::Name);
}

void Startup::registerScenes()
{
    const auto context = [this] {
        return ScreenContext{m_engine, *m_context, *m_content, *m_ui, *m_errors};
    };
    m_engine.scenes().registerScene(InitScene::Name, [context] { return std::make_unique<InitScene>(context()); });
    m_engine.scenes().registerScene(HomePage::Name, [context] { return std::make_unique<HomePage>(context()); });
}

void Startup::connectLifecycle()
{
    m_engine.setLifecycleHandler([this](engine::LifecycleEvent event) {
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
}

void Startup::checkAppVersion()
{
    m_context->finishStartUp();
    m_content->versionCheck().mendLocalCopy();
    m_content->versionCheck().checkForUpdate([this] {
        if (m_updateDialog)
            return;
        DialogCheckAppVersion::Actions actions;
        actions.endAtOnce = m_context->device().isAndroid();
        actions.endApp = [this] { m_engine.quit(); };
        actions.openStorePage = [this] {
            const Configuration::Store& store = m_context->configuration().store;
            if (m_openStorePage)
                m_openStorePage(StorePageRequest{store.iosAppId, store.androidPackageName});
        };
        m_updateDialog = std::make_unique<DialogCheckAppVersion>(*m_ui, std::move(actions));
    });
}

void Startup::registerDriverCommands(engine::Driver& driver)
{
    driver.registerCommand("type", [this](const nlohmann::ordered_json& command) {
        if (!command.contains("field") || !command["field"].is_string() || !command.contains("text") ||
            !command["text"].is_string())
            throw engine::DriverError("\"type\" needs the text fields \"field\" and \"text\"");
        const std::string field = command["field"].get<std::string>();
        auto* input = dynamic_cast<PlaceCodeInput*>(m_engine.stage().root().findById(field));
        if (!input || !input->isVisible())
            throw engine::DriverError("no text field " + field);
        if (!input->setText(command["text"].get<std::string>()))
            throw engine::DriverError("the text field " + field + " is disabled");
        return nlohmann::ordered_json{{"ok", true}};
    });
}

void Startup::registerFonts()
{
    for (const char* name : {Properties::regularFont, Properties::boldFont, Properties::italicFont,
                             Properties::pickerWheelFont}) {
        const FontFace face = Properties::fontFace(name);
        // The first family of the face that this machine has installed.
        for (const std::string& family : face.families)
            if (QFontDatabase::hasFamily(QString::fromStdString(family))) {
                m_engine.stage().fonts().registerAlias(face.name, family, face.bold, face.italic);
                break;
            }
    }
}

void Startup::registerTransitions()
{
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
