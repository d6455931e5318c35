// SPDX-License-Identifier: MIT
#include "app/orders/payment/HttpPaymentClient.h"

#include "engine/net/HttpClient.h"
#include "engine/net/S3Addressing.h"
#include "engine/runtime/Runtime.h"

#include <initializer_list>
#include <utility>

namespace velmora::app {

namespace {

std::string formBody(std::initializer_list<std::pair<const char*, const std::string*>> fields)
{
    std::string body;
    for (const auto& [name, value] : fields) {
        if (!body.empty())
            body += '&';
        body += engine::uriEncode(name, false);
        body += '=';
        body += engine::uriEncode(*value, false);
    }
    return body;
}

} // namespace

HttpPaymentClient::HttpPaymentClient(engine::Runtime& runtime, std::string host,
                                     engine::io::JsonLimits answerLimits)
    : m_runtime(runtime)
    , m_host(std::move(host))
    , m_answerLimits(answerLimits)
    , m_http(std::make_unique<engine::HttpClient>(runtime))
{
    while (!m_host.empty() && m_host.back() == '/')
        m_host.pop_back();
}

HttpPaymentClient::~HttpPaymentClient() = default;

void HttpPaymentClient::init(const std::string& publishableKey)
{
    m_publishableKey = publishableKey;
}

engine::HttpRequest HttpPaymentClient::tokenRequest(const std::string& host,
                                                    const std::string& publishableKey, const CardFields& card,
                                                    std::size_t maxAnswerBytes)
{
    engine::HttpRequest request;
    request.method = "POST";
    request.url = host + "/v1/tokens";
    request.headers = {{"Authorization", "Bearer " + publishableKey},
                       {"Content-Type", "application/x-www-form-urlencoded"}};
    request.body = formBody({{"card[number]", &card.number},
                             {"card[exp_month]", &card.expMonth},
                             {"card[exp_year]", &card.expYear},
                             {"card[cvc]", &card.cvc},
                             {"card[name]", &card.name}});
    request.timeoutMs = RequestTimeoutMs;
    request.maxBodyBytes = static_cast<std::int64_t>(maxAnswerBytes);
    return request;
}

CardTokenResult HttpPaymentClient::tokenResult(const engine::HttpResponse& response,
                                               const engine::io::JsonLimits& limits)
{
    if (response.isError)
        return {false, {}, "the payment service did not answer: " + response.errorMessage};
    if (response.status != 200)
        return {false, {}, "the payment service answered status " + std::to_string(response.status)};
    // Beyond its limits an answer is as malformed as one that is not JSON at all.
    const engine::io::JsonParse parsed = engine::io::parseJson(response.body, limits);
    const auto& record = parsed.value;
    const auto id = record.is_object() ? record.find("id") : record.end();
    if (id == record.end() || !id->is_string() || id->get_ref<const std::string&>().empty())
        return {false,
                {},
                "the payment service's answer holds no token" +
                    (parsed.ok() ? std::string() : ": " + parsed.error)};
    return {true, id->get<std::string>(), {}};
}

void HttpPaymentClient::createToken(const CardFields& card, TokenCallback callback)
{
    if (m_publishableKey.empty() || m_host.empty()) {
        const std::string error = m_host.empty() ? "the payment client has no service host"
                                                 : "the payment client has no publishable key";
        m_runtime.callNextFrame([callback = std::move(callback), error] { callback({false, {}, error}); });
        return;
    }
    // The request, card and all, is moved into the network layer, which lets it go when answered.
    m_http->send(tokenRequest(m_host, m_publishableKey, card, m_answerLimits.maxBytes),
                 [callback = std::move(callback), limits = m_answerLimits](engine::HttpResponse response) {
                     callback(tokenResult(response, limits));
                 });
}

} // namespace velmora::app
