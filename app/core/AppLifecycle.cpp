// SPDX-License-Identifier: MIT
#include "app/core/AppLifecycle.h"

#include "app/core/DataContext.h"
#include "app/core/Events.h"
#include "app/core/StateFiles.h"

namespace velmora::app {

// Passes the application's life events on to the data context and decides whether a notification
// is shown to the user.
AppLifecycle::AppLifecycle(DataContext& dataContext, AlertPresenter& alerts)
    : m_dataContext(dataContext)
    , m_alerts(alerts)
{
}

void AppLifecycle::start()
{
    m_dataContext.init();
}

void AppLifecycle::suspend()
{
    // The file is saved before the event goes out, so listeners run after the write.
    m_dataContext.save_stripeData(StateFiles::LoginData);
    m_dataContext.events().dispatch(events::onApplicacionSuspend);
}

void AppLifecycle::resume()
{
    m_dataContext.init();
}

void AppLifecycle::exit()
{
    m_dataContext.save_stripeData(StateFiles::LoginData);
}

bool AppLifecycle::DidReceiveRemoteNotification(const std::string& message,
                                                const std::optional<nlohmann::ordered_json>& data, bool)
{
    // Missing data, data that is not an object and a "foo" that is not a text all lead to the
    // alert.
    if (data && data->is_object()) {
        const auto foo = data->find("foo");
        if (foo != data->end() && foo->is_string() && *foo == "cust")
            return true;
    }
    m_alerts.showAlert(AlertTitle, message, {"OK"});
    return false;
}

} // namespace velmora::app
