// SPDX-License-Identifier: MIT
#pragma once

#include "app/core/PaymentClient.h"

namespace velmora::engine {
class Runtime;
}

namespace velmora::app {

/// Stands in for the payment client until the payment sandbox speaks: every token request fails,
/// saying so, at the next frame.
class LocalPaymentClient : public PaymentClient {
public:
    explicit LocalPaymentClient(engine::Runtime& runtime);

    void init(const std::string& publishableKey) override;
    void createToken(const CardFields& card, TokenCallback callback) override;

    bool isInitialised() const { return m_initialised; }

private:
    engine::Runtime& m_runtime;
    bool m_initialised = false;
};

} // namespace velmora::app
