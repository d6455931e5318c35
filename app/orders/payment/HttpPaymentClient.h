// SPDX-License-Identifier: MIT
#pragma once

#include "app/core/PaymentClient.h"
#include "engine/io/JsonBounds.h"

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
/// no answer in time, or an answer beyond its limits (its size, its nesting) is a failure whose
/// details stay out of sight of the customer.
///
/// The card travels in the request's body only: it is never logged, and the client keeps nothing of
/// it once the network layer has the request.
class HttpPaymentClient : public PaymentClient {
public:
    static constexpr double RequestTimeoutMs = 30000;

    /// `host` is the service's base address, e.g. "https://payments.example" (a setting);
    /// `answerLimits` bound the answers read from it (settings too).
    HttpPaymentClient(engine::Runtime& runtime, std::string host, engine::io::JsonLimits answerLimits);
    ~HttpPaymentClient() override;

    void init(const std::string& publishableKey) override;
    void createToken(const CardFields& card, TokenCallback callback) override;

    bool isInitialised() const { return !m_publishableKey.empty(); }

    /// The token request for a card, as it goes on the wire; an answer larger than `maxAnswerBytes`
    /// is cut off as it arrives.
    static engine::HttpRequest tokenRequest(const std::string& host, const std::string& publishableKey,
                                            const CardFields& card, std::size_t maxAnswerBytes);
    /// What an answer to the token request gave, its body read within the limits.
    static CardTokenResult tokenResult(const engine::HttpResponse& response,
                                       const engine::io::JsonLimits& limits);

private:
    engine::Runtime& m_runtime;
    std::string m_host;
    std::string m_publishableKey;
    engine::io::JsonLimits m_answerLimits;
    std::unique_ptr<engine::HttpClient> m_http;
};

} // namespace velmora::app
