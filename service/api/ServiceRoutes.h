// SPDX-License-Identifier: MIT
#pragma once

namespace httplib {
class Server;
}

namespace velmora::service {

class ServiceApi;

/// Serves POST /VerifyKeyCode and POST /AccountSave from the API; other methods on those paths get 405.
void installServiceRoutes(httplib::Server& server, ServiceApi& api);

} // namespace velmora::service
