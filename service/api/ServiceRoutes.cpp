// SPDX-License-Identifier: MIT
#include "service/api/ServiceRoutes.h"

#include "service/api/ServiceApi.h"
#include "service/common/HttpServing.h"

#include <httplib.h>

namespace velmora::service {

namespace {

using Operation = ApiAnswer (ServiceApi::*)(std::string_view, std::string_view);

void route(httplib::Server& server, ServiceApi& api, const char* path, Operation operation) {
    server.Post(path, [&api, operation](const httplib::Request& request, httplib::Response& response) {
        const ApiAnswer answer = (api.*operation)(request.get_header_value("Content-Type"), request.body);
        answerJson(response, answer.status, answer.body);
    });
    const auto notAllowed = [](const httplib::Request&, httplib::Response& response) {
        response.set_header("Allow", "POST");
        answerJson(response, 405, errorBody(405, "use POST"));
    };
    server.Get(path, notAllowed);
    server.Put(path, notAllowed);
    server.Delete(path, notAllowed);
    server.Patch(path, notAllowed);
}

} // namespace

void installServiceRoutes(httplib::Server& server, ServiceApi& api) {
    route(server, api, "/VerifyKeyCode", &ServiceApi::verifyKeyCode);
    route(server, api, "/AccountSave", &ServiceApi::accountSave);
}

} // namespace velmora::service
