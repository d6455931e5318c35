// SPDX-License-Identifier: MIT
#pragma once

#include "app/core/ErrorPresenter.h"
#include "app/core/AlertPresenter.h"
#include "app/core/Configuration.h"
#include "app/orders/account/MyAccountData.h"
#include "app/orders/basket/BasketHandler.h"
#include "app/orders/exchange/Notification.h"
#include "app/orders/exchange/OrderExchange.h"
#include "app/orders/exchange/ShopOrderData.h"
#include "app/orders/history/OrderHistory.h"
#include "engine/net/HttpClient.h"

#include <memory>
#include <string>

namespace velmora::app {

class AppContext;
class ContentContext;

/// What the orders context is built with beside the application and content contexts.
struct OrdersContextParts {
    ErrorPresenter& errors;
    AlertPresenter& alerts;
    /// What the shell shows once an answer of the shop is handled (OrderExchangeParts::answerHandled).
    std::function<void(int code)> answerHandled;
    Notification::ActivityIndicator activityIndicator;
    OrderClock clock = localNow;
};

/// The basket and order modules, owned beside the content context and built after it: `basketHandler`,
/// the order exchange with its polling, the shop's order files, the history, `myAccountData` and the
/// notifications to the shop. Building it registers their listeners, so the first data load after
/// launch already reaches them.
class OrdersContext {
public:
    OrdersContext(AppContext& app, ContentContext& content, OrdersContextParts parts);
    ~OrdersContext();
    OrdersContext(const OrdersContext&) = delete;
    OrdersContext& operator=(const OrdersContext&) = delete;

    BasketHandler& basketHandler() { return *m_basket; }
    OrderHistory& history() { return *m_history; }
    ShopOrderData& shopData() { return *m_shopData; }
    OrderExchange& exchange() { return *m_exchange; }
    MyAccountData& myAccountData() { return *m_account; }
    Notification& notification() { return *m_notification; }

    /// Notifies the current shop's devices with the text of a key ("sendOrderTime", "acceptNewTime",
    /// "rejectNewTime") in the customer's language.
    void notifyShop(const std::string& textKey);

    static NotificationSettings notificationSettings(const Configuration& configuration);

private:
    AppContext& m_app;
    engine::HttpClient m_http;
    std::unique_ptr<BasketHandler> m_basket;
    std::unique_ptr<OrderHistory> m_history;
    std::unique_ptr<ShopOrderData> m_shopData;
    std::unique_ptr<OrderExchange> m_exchange;
    std::unique_ptr<MyAccountData> m_account;
    std::unique_ptr<Notification> m_notification;
};

} // namespace velmora::app
