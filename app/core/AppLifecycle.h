// SPDX-License-Identifier: MIT
#pragma once

#include "app/core/AlertPresenter.h"

#include <nlohmann/json.hpp>

#include <optional>
#include <string>

namespace velmora::app {

class DataContext;

/// What the app does at the application's lifecycle events and when a remote notification arrives.
/// The host maps its window events here: on the desktop minimising is suspend, restoring is resume,
/// closing is exit.
class AppLifecycle {
public:
    static constexpr const char* AlertTitle = "Velmorapp";

    AppLifecycle(DataContext& dataContext, AlertPresenter& alerts);

    /// The application's start event: `init` of the data context.
    void start();
    /// Writes the login flag file, then dispatches "eventTypeOnApplicacionSuspend".
    void suspend();
    /// `init` again, exactly as at start.
    void resume();
    /// Opened by another app or a link: nothing.
    void opened() {}
    /// Writes the login flag file, as at suspend.
    void exit();

    /// `DidReceiveRemoteNotification`: a notification whose data carries "foo" = "cust" (the app's own,
    /// sent to the shop) shows nothing and returns true; any other shows the alert "Velmorapp" with the
    /// message and one "OK" button, and returns false.
    bool DidReceiveRemoteNotification(const std::string& message,
                                      const std::optional<nlohmann::ordered_json>& data, bool isActive);

private:
    DataContext& m_dataContext;
    AlertPresenter& m_alerts;
};

} // namespace velmora::app
