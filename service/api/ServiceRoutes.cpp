// SPDX-License-Identifier: MIT
#include "service/api/ServiceRoutes.h"

#include "service/api/ServiceApi.h"
#include "httpserver/HttpServing.h"
#include "service/push/ShopNotifier.h"

#include <ctime>

namespace velmora::service {

// Binds five POST paths to the API: each lambda picks the fields it needs out of the request view
// and hands them over. The lambdas hold the API by reference and the notifier by pointer, so both
// must outlive the server's last request. Operations that depend on time get the wall clock from
// here, in seconds since the epoch.
void installServiceRoutes(http::HttpServer& server, ServiceApi& api, ShopNotifier* notifier)
{
    http::postOperation(server, "/VerifyKeyCode", [&api](const http::RequestView& request) {
        return api.verifyKeyCode(request.contentType, request.body);
    });
    http::postOperation(server, "/AccountSave", [&api](const http::RequestView& request) {
        return api.accountSave(request.contentType, request.body, request.authorization);
    });
    http::postOperation(server, "/StorageGrant", [&api](const http::RequestView& request) {
        return api.storageGrant(request.contentType, request.body, request.authorization, request.peer,
                                std::time(nullptr));
    });
    http::postOperation(server, "/StorageList", [&api](const http::RequestView& request) {
        return api.storageList(request.contentType, request.body, request.authorization, request.peer,
                               std::time(nullptr));
    });
    http::postOperation(server, "/NotifyShop", [&api, notifier](const http::RequestView& request) {
        // Tested before the API is asked, so without a notifier the request is not judged at all.
        if (!notifier)
            return http::ApiAnswer{503, http::errorBody(503, "this service sends no notifications")};
        ServiceApi::NotifyAnswer answered =
            api.notifyShop(request.contentType, request.body, request.authorization, std::time(nullptr));
        // notifyShop only describes the push; it is queued here. When the queue refuses it, a 503
        // replaces the API's answer, so a device is not told 202 for a push that will not go out.
        if (answered.push && !notifier->enqueue(answered.push->segment, answered.push->text))
            return http::ApiAnswer{
                503, http::errorBody(503, "too many notifications wait to be sent; try again later")};
        return answered.answer;
    });
}

} // namespace velmora::service
