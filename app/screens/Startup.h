// SPDX-License-Identifier: MIT
#pragma once

#include "app/core/AlertPresenter.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace velmora::engine {
class Driver;
class Engine;
class NetworkReports;
} // namespace velmora::engine

namespace velmora::app {

class AppContext;
class ContentContext;
class DialogCheckAppVersion;
class DialogWaitingForResponce;
class ErrorDialog;
class ErrorPresenter;
class PopUps;
class UiContext;
struct AppContextSetup;

/// What opening the app's store page asks of the platform.
struct StorePageRequest {
    std::string iOSAppId;
    std::string androidAppPackageName;
    std::vector<std::string> supportedAndroidStores{"google"};
};

/// The start-up script: builds the process-wide modules in their order, registers the screens and
/// the two transitions, shows the first screen, connects the application's lifecycle and starts the
/// app version check. The start event itself is delivered by the host once start-up has returned.
class Startup {
public:
    using StorePageOpener = std::function<void(const StorePageRequest&)>;

    /// `reports` are the platform's network reports (a manual source in headless runs); `openStorePage`
    /// opens the store page where the platform can.
    Startup(engine::Engine& engine, AppContextSetup setup, engine::NetworkReports& reports,
            StorePageOpener openStorePage = {});
    ~Startup();
    Startup(const Startup&) = delete;
    Startup& operator=(const Startup&) = delete;

    AppContext& context() { return *m_context; }
    ContentContext& content() { return *m_content; }
    UiContext& ui() { return *m_ui; }
    /// The app-update dialog, once the check has found a newer app.
    DialogCheckAppVersion* updateDialog() const { return m_updateDialog.get(); }

    /// The driver's "type" command: sets the text of the field with that name, as typing would.
    void registerDriverCommands(engine::Driver& driver);

private:
    class Alerts;
    engine::Engine& m_engine;
    StorePageOpener m_openStorePage;
    std::unique_ptr<Alerts> m_alerts;
    std::unique_ptr<AppContext> m_context;
    std::unique_ptr<UiContext> m_ui;
    std::unique_ptr<ErrorDialog> m_errorDialog;
    std::unique_ptr<ErrorPresenter> m_errors;
    std::unique_ptr<ContentContext> m_content;
    std::unique_ptr<DialogWaitingForResponce> m_waitingDialog;
    std::unique_ptr<PopUps> m_popUps;
    std::unique_ptr<DialogCheckAppVersion> m_updateDialog;

    void registerFonts();
    void registerTransitions();
    void registerScenes();
    void connectLifecycle();
    void checkAppVersion();
};

} // namespace velmora::app
