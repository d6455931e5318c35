// SPDX-License-Identifier: MIT
#pragma once

namespace velmora::service {

class HttpServer;
class ServiceApi;

/// Serves POST /VerifyKeyCode and POST /AccountSave from the API; other methods on those paths get 405.
void installServiceRoutes(HttpServer& server, ServiceApi& api);

} // namespace velmora::service
