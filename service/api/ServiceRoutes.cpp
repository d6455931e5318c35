// SPDX-License-Identifier: MIT
#include "service/api/ServiceRoutes.h"

#include "service/api/ServiceApi.h"
#include "service/common/HttpServing.h"

namespace velmora::service {

void installServiceRoutes(HttpServer& server, ServiceApi& api)
{
    postOperation(server, "/VerifyKeyCode", [&api](const RequestView& request) {
        return api.verifyKeyCode(request.contentType, request.body);
    });
    postOperation(server, "/AccountSave", [&api](const RequestView& request) {
        return api.accountSave(request.contentType, request.body, request.authorization);
    });
}

} // namespace velmora::service
