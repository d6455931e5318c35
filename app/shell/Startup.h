// SPDX-License-Identifier: MIT
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace velmora::engine {
class Engine;
class NativeLayer;
class NetworkReports;
} // namespace velmora::engine

namespace velmora::app {

class AlertPresenter;
class AppContext;
class ContentContext;
class DialogCheckAppVersion;
class OrdersBasket;
class ErrorDialogPresenter;
class OrdersContext;
class ScreenRegistry;
class UiModules;
struct AppContextSetup;

/// What opening the app's store page asks of the platform.
struct StorePageRequest {
    std::string iOSAppId;
    std::string androidAppPackageName;
    std::vector<std::string> supportedAndroidStores{"google"};
};

/// The application shell: owns every process-wide module and builds them in one order, the platform
/// bindings (alerts, text fields, the error presenter), then the contexts (app, content, orders), the
/// interface modules and last the screen registry, and destroys them in reverse. It then registers
/// the two transitions, shows the first screen, connects the application's lifecycle and starts the
/// app version check. The start event itself is delivered by the host once start-up has returned.
class Startup {
public:
    using StorePageOpener = std::function<void(const StorePageRequest&)>;

    /// `natives` are the engine's native objects (alerts, text fields); `reports` the platform's
    /// network reports (a manual source in headless runs); `openStorePage` opens the store page,
    /// by default through the native layer.
    Startup(engine::Engine& engine, AppContextSetup setup, engine::NativeLayer& natives,
            engine::NetworkReports& reports, StorePageOpener openStorePage = {});
    ~Startup();
    Startup(const Startup&) = delete;
    Startup& operator=(const Startup&) = delete;

    AppContext& context() { return *m_context; }
    ContentContext& content() { return *m_content; }
    OrdersContext& orders() { return *m_orders; }
    /// The process-wide dialogs and popups.
    UiModules& ui() { return *m_ui; }
    OrdersBasket& basket() { return *m_basket; }
    /// The app-update dialog, once the check has found a newer app.
    DialogCheckAppVersion* updateDialog() const { return m_updateDialog.get(); }

private:
    engine::Engine& m_engine;
    engine::NativeLayer& m_natives;
    StorePageOpener m_openStorePage;
    // In the order of building; members are destroyed in reverse.
    std::unique_ptr<AlertPresenter> m_alerts;
    std::unique_ptr<ErrorDialogPresenter> m_errors;
    std::unique_ptr<AppContext> m_context;
    std::unique_ptr<ContentContext> m_content;
    std::unique_ptr<OrdersContext> m_orders;
    std::unique_ptr<OrdersBasket> m_basket;
    std::unique_ptr<UiModules> m_ui;
    std::unique_ptr<DialogCheckAppVersion> m_updateDialog;
    std::unique_ptr<ScreenRegistry> m_screens;

    void registerFonts();
    void registerTransitions();
    void connectLifecycle();
    void checkAppVersion();
    void openStorePage();
};

} // namespace velmora::app
