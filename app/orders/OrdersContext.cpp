// SPDX-License-Identifier: MIT
#include "app/orders/OrdersContext.h"

#include "app/content/sync/ContentContext.h"
#include "app/core/AppContext.h"
#include "app/core/SettingsKeys.h"

namespace velmora::app {

// Builds the basket, order, account and notification objects of the app in one constructor and
// keeps each behind a unique_ptr. Later objects are given references to earlier ones, so the
// construction order follows those dependencies: first the basket, then the history, the shop's
// order data and the exchange that takes all three. notifyShop reads the stored shop id, looks up
// a text by its key and hands both to the notification object.
NotificationSettings OrdersContext::notificationSettings(const Configuration& configuration)
{
    return {configuration.push.restHost, configuration.push.restApiKey, configuration.push.messageAppId,
            configuration.probe.host,    configuration.probe.port,      std::nullopt};
}

OrdersContext::OrdersContext(AppContext& app, ContentContext& content, OrdersContextParts parts)
    : m_app(app)
    , m_http(app.runtime())
{
    DataContext& data = app.dataContext();
    CloudStorage& cloud = content.cloud();
    m_basket = std::make_unique<BasketHandler>(data, app.properties(), content.catalog(),
                                               app.runtime().events(), std::move(parts.clock));
    m_history = std::make_unique<OrderHistory>(*m_basket, cloud.cloudCache());
    m_shopData = std::make_unique<ShopOrderData>(data, cloud.cloudCache(), parts.errors);
    // The event folder goes in as a function, so each call reads the main page data as it is then;
    // the content context must outlive the exchange for that.
    m_exchange = std::make_unique<OrderExchange>(OrderExchangeParts{
        .runtime = app.runtime(),
        .data = data,
        .properties = app.properties(),
        .device = app.device(),
        .basket = *m_basket,
        .history = *m_history,
        .shopData = *m_shopData,
        .s3 = cloud.cloudS3(),
        .cache = cloud.cloudCache(),
        .errors = parts.errors,
        .answerHandled = std::move(parts.answerHandled),
        .globalEventFolder = [&content] { return content.getMainPageData().global_event_folder; },
    });
    m_account = std::make_unique<MyAccountData>(data, app.device(), m_http, parts.errors,
                                                app.configuration().wsVelmoraURL);
    NotificationSettings notify = notificationSettings(app.configuration());
    // Without this flag throughService stays empty. The account is read by a function, so an id or
    // secret stored after construction is picked up.
    if (app.configuration().push.throughService)
        notify.throughService = NotificationSettings::ThroughService{
            app.configuration().wsVelmoraURL, [&data, &device = app.device()] {
                return NotifyingAccount{data.settings().text(settingsKeys::accountId), device.uniqueId,
                                        data.settings().text(settingsKeys::accountSecret)};
            }};
    m_notification = std::make_unique<Notification>(app.runtime(), m_http, std::move(notify), parts.alerts,
                                                    std::move(parts.activityIndicator));
}

// Members go in reverse order of declaration: the exchange before the basket it refers to, m_http
// last of the modules.
OrdersContext::~OrdersContext() = default;

void OrdersContext::notifyShop(const std::string& textKey)
{
    DataContext& data = m_app.dataContext();
    m_notification->sendToShop(data.settings().text(settingsKeys::currentPizzaKeyCode),
                               data.getText(textKey));
}

} // namespace velmora::app
