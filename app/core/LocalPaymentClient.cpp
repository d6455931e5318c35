// SPDX-License-Identifier: MIT
#include "app/core/LocalPaymentClient.h"

#include "engine/runtime/Runtime.h"

namespace velmora::app {

// Refuses card token requests without reading the card; init decides only which of two error texts
// is given.
LocalPaymentClient::LocalPaymentClient(engine::Runtime& runtime)
    : m_runtime(runtime)
{
}

void LocalPaymentClient::init(const std::string& publishableKey)
{
    // A later call with an empty key takes the client back to the uninitialised state.
    m_initialised = !publishableKey.empty();
}

void LocalPaymentClient::createToken(const CardFields&, TokenCallback callback)
{
    const std::string error = m_initialised ? "card payment is not available in this build"
                                            : "the payment client has no publishable key";
    // The callback and text are moved or copied into the task, which runs after this call has
    // returned.
    m_runtime.callNextFrame([callback = std::move(callback), error] { callback({false, {}, error}); });
}

} // namespace velmora::app
