// SPDX-License-Identifier: MIT
#pragma once

#include "app/core/PaymentClient.h"

#include <memory>
#include <string>

namespace velmora::engine {
class HttpClient;
struct HttpRequest;
struct HttpResponse;
class Runtime;
} // namespace velmora::engine

namespace velmora::app {

/// The payment service's client over its REST interface: a card token is POST /v1/tokens on the
/// service's host, with the publishable key as a bearer token and the card in the service's bracket
/// form fields. Only a 200 answer whose JSON record carries a text "id" is a token; anything else,
/// or no answer in time, is a failure whose details stay out of sight of the customer.
///
/// The card travels in the request's body only: it is never logged, and the client keeps nothing of
/// it once the network layer has the request.
class HttpPaymentClient : public PaymentClient {
public:
    static constexpr double RequestTimeoutMs = 30000;

    /// `host` is the service's base address, e.g. "https://payments.example" (a setting).
    HttpPaymentClient(engine::Runtime& runtime, std::string host);
    ~HttpPaymentClient() override;

    void init(const std::string& publishableKey) override;
    void createToken(const CardFields& card, TokenCallback callback) override;

    bool isInitialised() const { return !m_publishableKey.empty(); }

    /// The token request for a card, as it goes on the wire.
    static engine::HttpRequest tokenRequest(const std::string& host, const std::string& publishableKey,
                                            const CardFields& card);
    /// What an answer to the token request gave.
    static CardTokenResult tokenResult(const engine::HttpResponse& response);

private:
    engine::Runtime& m_runtime;
    std::string m_host;
    std::string m_publishableKey;
    std::unique_ptr<engine::HttpClient> m_http;
};

} // namespace velmora::app
