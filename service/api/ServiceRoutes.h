// SPDX-License-Identifier: MIT
#pragma once

namespace velmora::http {
class HttpServer;
}

namespace velmora::service {

class ServiceApi;
class ShopNotifier;

/// Serves POST /VerifyKeyCode, POST /AccountSave, POST /StorageGrant, POST /StorageList and
/// POST /NotifyShop from the API; other methods on
/// those paths get 405. Without a notifier the service sends no notifications: /NotifyShop answers 503.
void installServiceRoutes(http::HttpServer& server, ServiceApi& api, ShopNotifier* notifier = nullptr);

} // namespace velmora::service
