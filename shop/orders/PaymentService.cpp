// SPDX-License-Identifier: MIT
#include "shop/orders/PaymentService.h"

#include "engine/io/JsonBounds.h"
#include "engine/net/HttpClient.h"
#include "engine/runtime/Runtime.h"
#include "shop/EventLoopWait.h"

#include <QUrl>

#include <nlohmann/json.hpp>

namespace velmora::shop {

namespace {

// Turns one ChargeRequest into a form-encoded POST and reduces whatever comes back to a
// ChargeResult. charge() builds the request, sends it through the client and waits on the object's
// own Runtime until the answer callback calls finish(). It then tells apart three outcomes: no
// answer, an accepted charge and a refusal.
constexpr double ChargeTimeoutMs = 30000;

std::string formValue(const std::string& text)
{
    // Encodes reserved characters, so a value such as a&b becomes a%26b and cannot start another
    // form field.
    return QUrl::toPercentEncoding(QString::fromStdString(text)).toStdString();
}

} // namespace

HttpPaymentService::HttpPaymentService(PaymentConfig config)
    : m_config(std::move(config))
    , m_runtime(std::make_unique<engine::Runtime>())
    , m_http(std::make_unique<engine::HttpClient>(*m_runtime))
{
}

HttpPaymentService::~HttpPaymentService() = default;

ChargeResult HttpPaymentService::charge(const ChargeRequest& request)
{
    engine::HttpRequest http;
    http.method = "POST";
    std::string host = m_config.host;
    while (!host.empty() && host.back() == '/')
        host.pop_back();
    http.url = host + "/v1/charges";
    http.headers = {{"Authorization", "Bearer " + m_config.secretKey},
                    {"Content-Type", "application/x-www-form-urlencoded"}};
    http.body = "amount=" + std::to_string(request.amountCents) + "&currency=" + formValue(request.currency) +
                "&source=" + formValue(request.token) + "&destination=" + formValue(request.accountId);
    http.timeoutMs = ChargeTimeoutMs;

    engine::HttpResponse response;
    // charge() must not return before the callback has run, since the callback writes to response,
    // a local held by reference.
    waitUntilFinished(*m_runtime, [&](std::function<void()> finish) {
        m_http->send(std::move(http), [&response, finish = std::move(finish)](engine::HttpResponse answer) {
            response = std::move(answer);
            finish();
        });
    });
    if (response.isError)
        return {false, {}, "the payment service did not answer (" + response.errorMessage + ")"};
    const nlohmann::json body = engine::io::parseJson(response.body).value;
    // Only a 200 whose body has a text id counts as a charge; a 200 without one falls through to
    // the refusal message.
    if (response.status == 200 && body.is_object() && body.contains("id") && body["id"].is_string())
        return {true, body["id"].get<std::string>(), {}};
    std::string message =
        "the payment service refused the charge (HTTP " + std::to_string(response.status) + ")";
    // value() throws on anything but an object, so error is checked first; a missing message gives
    // null, which is not a string.
    if (body.is_object() && body.contains("error") && body["error"].is_object() &&
        body["error"].value("message", nlohmann::json()).is_string())
        message += ": " + body["error"]["message"].get<std::string>();
    return {false, {}, message};
}

} // namespace velmora::shop
