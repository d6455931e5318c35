// SPDX-License-Identifier: MIT
#pragma once

#include "service/common/ApiAnswer.h"

#include <set>
#include <string>
#include <string_view>

namespace velmora::service {

class RequestRecorder;

/// A local stand-in for the card-payment service's token request: POST /v1/tokens with the
/// publishable key as a bearer token and the card in bracket form fields (card[number], card[exp_month],
/// card[exp_year], card[cvc], card[name]). It checks the card as a payment service would (digits and
/// their check digit, expiry in the future, a 3 or 4 digit security code), answers 200 with a token
/// record whose "id" is the token, and records every request without the card number's first digits
/// or the security code.
class PaymentSandbox {
public:
    struct Settings {
        std::string publishableKey;
        /// Card numbers refused as declined although they are valid.
        std::set<std::string> declinedNumbers;
    };

    PaymentSandbox(Settings settings, RequestRecorder& recorder);

    ApiAnswer createToken(std::string_view authorization, std::string_view contentType,
                          std::string_view body);

private:
    Settings m_settings;
    RequestRecorder& m_recorder;
};

} // namespace velmora::service
