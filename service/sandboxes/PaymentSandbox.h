// SPDX-License-Identifier: MIT
#pragma once

#include "httpserver/ApiAnswer.h"

#include <nlohmann/json.hpp>

#include <functional>
#include <mutex>
#include <set>
#include <string>
#include <string_view>

namespace velmora::http {
class FormData;
}

namespace velmora::service {

class RequestRecorder;

/// A local stand-in for the card-payment service's two requests.
///
/// POST /v1/tokens, the app's: the publishable key as a bearer token and the card in bracket form
/// fields (card[number], card[exp_month], card[exp_year], card[cvc], card[name]). It checks the card as
/// a payment service would (digits and their check digit, expiry in the future, a 3 or 4 digit
/// security code) and answers 200 with a token record whose "id" is the token.
///
/// POST /v1/charges, the shop's: the secret key as a bearer token and the form fields amount (whole
/// cents), currency, source (a token) and destination (the shop's account id). A token it never made,
/// or one already charged, is refused; a charge answers 200 with a charge record.
///
/// Every request is recorded, without the card number's first digits, the security code or a key.
class PaymentSandbox {
public:
    struct Settings {
        std::string publishableKey;
        std::string secretKey;
        /// Card numbers refused as declined although they are valid.
        std::set<std::string> declinedNumbers;
    };

    PaymentSandbox(Settings settings, RequestRecorder& recorder);

    http::ApiAnswer createToken(std::string_view authorization, std::string_view contentType,
                                std::string_view body);
    http::ApiAnswer createCharge(std::string_view authorization, std::string_view contentType,
                                 std::string_view body);

private:
    using FormHandler =
        std::function<http::ApiAnswer(const http::FormData& form, nlohmann::ordered_json& entry)>;
    /// Checks the key and decodes the form, then lets `handle` answer; records one entry either way,
    /// with the answer's id under `recordedId` on success.
    http::ApiAnswer answerForm(const char* path, const std::string& key, const char* recordedId,
                               std::string_view authorization, std::string_view contentType,
                               std::string_view body, const FormHandler& handle);
    http::ApiAnswer charge(const http::FormData& form, nlohmann::ordered_json& entry);

    Settings m_settings;
    RequestRecorder& m_recorder;
    // Requests arrive on the server's worker threads.
    std::mutex m_mutex;
    std::set<std::string> m_issuedTokens;
    std::set<std::string> m_chargedTokens;
};

} // namespace velmora::service
