// SPDX-License-Identifier: MIT
#include "service/api/ServiceRoutes.h"

#include "service/api/ServiceApi.h"
#include "service/common/HttpServing.h"
#include "service/push/ShopNotifier.h"

#include <ctime>

namespace velmora::service {

void installServiceRoutes(HttpServer& server, ServiceApi& api, ShopNotifier* notifier)
{
    postOperation(server, "/VerifyKeyCode", [&api](const RequestView& request) {
        return api.verifyKeyCode(request.contentType, request.body);
    });
    postOperation(server, "/AccountSave", [&api](const RequestView& request) {
        return api.accountSave(request.contentType, request.body, request.authorization);
    });
    postOperation(server, "/StorageGrant", [&api](const RequestView& request) {
        return api.storageGrant(request.contentType, request.body, request.authorization, request.peer,
                                std::time(nullptr));
    });
    postOperation(server, "/StorageList", [&api](const RequestView& request) {
        return api.storageList(request.contentType, request.body, request.authorization, request.peer,
                               std::time(nullptr));
    });
    postOperation(server, "/NotifyShop", [&api, notifier](const RequestView& request) {
        if (!notifier)
            return ApiAnswer{503, errorBody(503, "this service sends no notifications")};
        ServiceApi::NotifyAnswer answered =
            api.notifyShop(request.contentType, request.body, request.authorization, std::time(nullptr));
        if (answered.push && !notifier->enqueue(answered.push->segment, answered.push->text))
            return ApiAnswer{503, errorBody(503, "too many notifications wait to be sent; try again later")};
        return answered.answer;
    });
}

} // namespace velmora::service
