// SPDX-License-Identifier: MIT
#pragma once

#include <functional>
#include <string>

namespace velmora::app {

/// The card fields the payment service turns into a single-use card token; all travel as texts.
struct CardFields {
    std::string number;
    std::string expMonth;
    std::string expYear;
    std::string cvc;
    std::string name;
};

/// What a card-token request gave: the token's id, or a failure (whose details are not for the user).
struct CardTokenResult {
    bool ok = false;
    std::string tokenId;
    std::string error;
};

/// The client of the card-payment service. It holds only the publishable key: no secret key of the
/// service is ever in the app.
class PaymentClient {
public:
    using TokenCallback = std::function<void(const CardTokenResult&)>;

    virtual ~PaymentClient() = default;
    virtual void init(const std::string& publishableKey) = 0;
    /// Requests a card token; the callback runs later, once, on the event thread.
    virtual void createToken(const CardFields& card, TokenCallback callback) = 0;
};

} // namespace velmora::app
