// SPDX-License-Identifier: MIT
#include "app/shell/Startup.h"

#include "app/content/sync/ContentContext.h"
#include "app/core/AppContext.h"
#include "app/orders/payment/HttpPaymentClient.h"
#include "app/ui/ScreenTransitions.h"
#include "app/orders/OrdersContext.h"
#include "app/screens/start/InitScene.h"
#include "app/shell/AnswerNavigation.h"
#include "app/shell/DialogCheckAppVersion.h"
#include "app/shell/ErrorDialogPresenter.h"
#include "app/shell/OrdersBasket.h"
#include "app/shell/ScreenRegistry.h"
#include "app/ui/NativeAlerts.h"
#include "app/ui/Palette.h"
#include "app/ui/UiModules.h"
#include "engine/core/Engine.h"
#include "engine/native/NativeLayer.h"

namespace velmora::app {

Startup::Startup(engine::Engine& engine, AppContextSetup setup, engine::NativeLayer& natives,
                 engine::NetworkReports& reports, StorePageOpener openStorePage)
    : m_engine(engine)
    , m_natives(natives)
    , m_openStorePage(std::move(openStorePage))
    , m_alerts(std::make_unique<NativeAlerts>(natives))
    , m_errors(std::make_unique<ErrorDialogPresenter>())
{
    m_natives.setStatusBarHidden(true);
    engine::Stage& stage = engine.stage();
    setup.visibleArea = {stage.screenOriginX(), stage.screenOriginY(), stage.actualContentWidth(),
                         stage.actualContentHeight()};
    // Pictures come from the resource folder, in the variant drawn for the device's density.
    stage.images().setRoot(setup.resourcesDir);
    stage.images().setContentScale(setup.device.contentScale);

    if (!setup.paymentClient) {
        const Configuration& configuration = setup.configuration;
        setup.paymentClient = std::make_unique<HttpPaymentClient>(
            engine.runtime(), configuration.payment.host,
            configuration.limits.json(configuration.limits.paymentAnswerBytes));
    }
    const OrderClock clock = shiftedLocalClock(setup.clockShiftSeconds);
    // The contexts, each over the ones before it.
    m_context = std::make_unique<AppContext>(std::move(setup), engine.runtime(), *m_alerts);
    m_content = std::make_unique<ContentContext>(*m_context, reports, *m_errors);
    // The orders context (basket, order exchange, account, history) over the two: its modules listen
    // for the first data load, so they exist before it. The screens reach the basket through it.
    m_orders = std::make_unique<OrdersContext>(
        *m_context, *m_content,
        OrdersContextParts{
            .errors = *m_errors,
            .alerts = *m_alerts,
            .answerHandled = answerNavigation(engine.runtime(), engine.scenes()),
            // The notification to the shop goes on behind the screen: its mark covers no popup.
            .activityIndicator = [&natives](bool shown) { natives.setNetworkActivityIndicator(shown); },
            .clock = clock});
    m_basket = std::make_unique<OrdersBasket>(*m_orders, m_context->properties());

    // The process-wide listeners (popups, waiting dialog) and the error dialog exist before the
    // first start event.
    DataContext& data = m_context->dataContext();
    m_ui = std::make_unique<UiModules>(engine, m_context->properties(),
                                       [&data](const std::string& key) { return data.getText(key); });
    m_ui->context().setNatives(&natives);
    m_errors->attach(&m_ui->errorDialog());
    m_context->startUp();

    registerFonts();
    stage.setBackgroundColor(palette::White);
    registerTransitions();
    m_context->properties().widgetLook = m_context->device().widgetLook();
    m_screens =
        std::make_unique<ScreenRegistry>(engine.scenes(),
                                         ScreenServices{engine, *m_context, *m_content, m_ui->context(),
                                                        *m_errors, *m_basket, *m_orders, m_natives},
                                         *m_ui);
    engine.scenes().gotoScene(InitScene::Name);
    connectLifecycle();
    checkAppVersion();
}

Startup::~Startup()
{
    // The screens refer to every module; they go first. Errors raised while the contexts end have no
    // dialog left to show them.
    m_screens.reset();
    m_updateDialog.reset();
    m_errors->attach(nullptr);
    m_engine.setLifecycleHandler({});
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
        // As the platform ends an app: the native layer records it and the host takes over.
        actions.endApp = [this] {
            m_natives.requestExit();
        };
        actions.openStorePage = [this] {
            openStorePage();
        };
        m_updateDialog = std::make_unique<DialogCheckAppVersion>(m_ui->context(), std::move(actions));
    });
}

void Startup::openStorePage()
{
    const Configuration::Store& store = m_context->configuration().store;
    const StorePageRequest request{store.iosAppId, store.androidPackageName};
    if (m_openStorePage) {
        m_openStorePage(request);
        return;
    }
    // The app's page in the platform's store, by the store ids of the configuration.
    const std::string url = m_context->device().isAndroid()
                                ? "market://details?id=" + request.androidAppPackageName
                                : "itms-apps://itunes.apple.com/app/id" + request.iOSAppId;
    m_natives.openStorePage(url);
}

void Startup::registerFonts()
{
    // The first family of each face that this machine has installed, looked up when a text first
    // uses the face rather than before the first screen.
    for (const char* name : {Properties::regularFont, Properties::boldFont, Properties::italicFont,
                             Properties::pickerWheelFont}) {
        FontFace face = Properties::fontFace(name);
        m_engine.stage().fonts().registerAlias(face.name, std::move(face.families), face.bold, face.italic);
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
