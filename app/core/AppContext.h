// SPDX-License-Identifier: MIT
#pragma once

#include "app/core/AppLifecycle.h"
#include "app/core/Configuration.h"
#include "app/core/DataContext.h"
#include "app/core/DeviceInfo.h"
#include "app/core/PaymentClient.h"
#include "app/core/Properties.h"
#include "app/core/PushPlugin.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>

namespace velmora::engine {
class Runtime;
}

namespace velmora::app {

/// What a process (or a test) builds its application context from.
struct AppContextSetup {
    Configuration configuration;
    std::filesystem::path documentsDir;
    std::filesystem::path resourcesDir;
    DeviceInfo device;
    /// The device's languages as they are now, asked at every start and resume; without it the
    /// device's own stay as they were given.
    std::function<DeviceLanguages()> languages;
    VisibleArea visibleArea;
    /// Seconds added to the device's clock for the orders (dates, hours, the hour picker): --clock.
    std::int64_t clockShiftSeconds = 0;
    /// The platform pieces: when not given, the local push plugin and a payment client that refuses
    /// every card (the shell gives the payment service's HTTP client on the configured host).
    std::unique_ptr<PushPlugin> pushPlugin;
    std::unique_ptr<PaymentClient> paymentClient;
};

/// Owns the process-wide modules of the app core. One per process in the app; a fresh one per case
/// in tests, so there are no hidden globals. Later subsystems add their modules here.
class AppContext {
public:
    AppContext(AppContextSetup setup, engine::Runtime& runtime, AlertPresenter& alerts);
    AppContext(const AppContext&) = delete;
    AppContext& operator=(const AppContext&) = delete;
    ~AppContext();

    /// The start-up steps of the core, in order: the payment client gets its publishable key, the
    /// first-load flag is set, the two small state files are loaded (or written when missing), and the
    /// device registers for push notifications with automatic registration off. The host then creates
    /// the process-wide listeners and the first screen, connects the lifecycle and calls
    /// finishStartUp().
    void startUp();
    /// The last start-up step of the core: the built-in version record becomes `current`, then the
    /// local version copy is read, or written when missing.
    void finishStartUp();

    const Configuration& configuration() const { return m_configuration; }
    DeviceInfo& device() { return m_device; }
    engine::Runtime& runtime() { return m_runtime; }
    Properties& properties() { return m_properties; }
    DataContext& dataContext() { return *m_dataContext; }
    AppLifecycle& lifecycle() { return *m_lifecycle; }
    PushPlugin& pushPlugin() { return *m_pushPlugin; }
    PaymentClient& paymentClient() { return *m_paymentClient; }

private:
    Configuration m_configuration;
    DeviceInfo m_device;
    engine::Runtime& m_runtime;
    Properties m_properties;
    std::unique_ptr<PushPlugin> m_pushPlugin;
    std::unique_ptr<PaymentClient> m_paymentClient;
    std::unique_ptr<DataContext> m_dataContext;
    std::unique_ptr<AppLifecycle> m_lifecycle;
};

} // namespace velmora::app
