// SPDX-License-Identifier: MIT
#pragma once

#include "shop/PaymentConfig.h"

#include <cstdint>
#include <memory>
#include <string>

namespace velmora::engine {
class HttpClient;
class Runtime;
} // namespace velmora::engine

namespace velmora::shop {

struct ChargeRequest {
    std::int64_t amountCents = 0;
    std::string currency;
    std::string token;     ///< the customer's single-use card token
    std::string accountId; ///< the shop's payment account, which receives the money
};

struct ChargeResult {
    bool ok = false;
    std::string chargeId; ///< the payment service's id of the charge
    std::string error;    ///< the service's own message, or why it could not be asked; never a key
};

/// The card-payment service, as the shop's side uses it: one charge of a card token.
class PaymentService {
public:
    virtual ~PaymentService() = default;
    virtual ChargeResult charge(const ChargeRequest& request) = 0;
};

/// POST /v1/charges on the configured host with the secret key as a bearer token; waits for the answer.
class HttpPaymentService : public PaymentService {
public:
    explicit HttpPaymentService(PaymentConfig config);
    ~HttpPaymentService() override;

    ChargeResult charge(const ChargeRequest& request) override;

private:
    PaymentConfig m_config;
    std::unique_ptr<engine::Runtime> m_runtime;
    std::unique_ptr<engine::HttpClient> m_http;
};

} // namespace velmora::shop
