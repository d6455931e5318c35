// SPDX-License-Identifier: MIT
#include "service/sandboxes/PaymentSandbox.h"

#include "httpserver/FormData.h"
#include "httpserver/HttpServing.h"
#include "service/sandboxes/RandomId.h"
#include "service/sandboxes/RequestRecorder.h"

#include <algorithm>
#include <chrono>
#include <ctime>
#include <optional>

namespace velmora::service {

namespace {

using Json = nlohmann::ordered_json;

// Answers token and charge requests from memory, in the shape of a card-payment service. Both
// entry points go through answerForm, which checks the key, the content type and the form, calls
// the given handler and records the outcome. The token handler validates the card with
// problemWith, builds a record with tokenFor and remembers its id in m_issuedTokens. The charge
// handler accepts just such an id and moves it into use through m_chargedTokens, so a token has to
// be created before it is charged, and charged once. The two sets are shared between threads and
// are touched under m_mutex.
bool allDigits(std::string_view text)
{
    return !text.empty() &&
           std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// Walks from the last digit to the first, doubling every second one, and wants a sum divisible by
// ten. For "59" the 9 counts as is and the 5 becomes 10, then 1, so the sum is 10 and the number
// passes. The caller must have made sure that the text holds digits only, since each character is
// turned into a number by subtracting '0'.
bool passesCheckDigit(std::string_view number)
{
    int sum = 0;
    bool doubled = false;
    for (auto it = number.rbegin(); it != number.rend(); ++it) {
        int digit = *it - '0';
        if (doubled) {
            digit *= 2;
            // Taking off 9 equals adding the two digits: 7 doubled is 14, which counts as 5, the
            // same as 1 + 4.
            if (digit > 9)
                digit -= 9;
        }
        sum += digit;
        doubled = !doubled;
    }
    return sum % 10 == 0;
}

// Decides by the leading digits alone; length and check digit are left to problemWith. A number
// shorter than a prefix simply does not match it, because substr is cut at the end of the text.
std::string brandOf(std::string_view number)
{
    const auto startsWith = [&](std::string_view prefix) {
        return number.substr(0, prefix.size()) == prefix;
    };
    if (startsWith("4"))
        return "Visa";
    // Covers the prefixes 51 to 55.
    if (number.size() >= 2 && number[0] == '5' && number[1] >= '1' && number[1] <= '5')
        return "MasterCard";
    if (startsWith("34") || startsWith("37"))
        return "American Express";
    if (startsWith("6011") || startsWith("65"))
        return "Discover";
    return "Unknown";
}

// Keeps the length and the last four characters, so 16 digits become 12 asterisks and 4 digits. A
// text of four characters or fewer is hidden entirely, since it would otherwise be shown whole.
std::string masked(const std::string& number)
{
    if (number.size() <= 4)
        return std::string(number.size(), '*');
    return std::string(number.size() - 4, '*') + number.substr(number.size() - 4);
}

// A null code or param is left out of the error object instead of being written as null.
Json failure(const char* type, const char* code, const char* param, const std::string& message)
{
    Json error = {{"type", type}};
    if (code)
        error["code"] = code;
    if (param)
        error["param"] = param;
    error["message"] = message;
    return {{"error", error}};
}

// The current UTC month, with January as 1, so that it compares directly with a card's expiry.
struct Today {
    int year;
    int month;
};

Today today()
{
    const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm utc{};
    // gmtime_r fills the caller's own buffer; gmtime would share one between the worker threads.
    gmtime_r(&now, &utc);
    // tm_year counts from 1900 and tm_mon from 0.
    return {utc.tm_year + 1900, utc.tm_mon + 1};
}

// The card fields as text, just as the form held them; an absent field is empty.
struct Card {
    std::string number;
    std::string expMonth;
    std::string expYear;
    std::string cvc;
    std::string name;
};

// The card's problem as the payment service reports it: status and error body; nothing when valid.
std::optional<http::ApiAnswer> problemWith(const Card& card, const std::set<std::string>& declined)
{
    if (card.number.empty())
        return http::ApiAnswer{400, failure("invalid_request_error", "parameter_missing", "card[number]",
                                            "Missing required param: card[number].")};
    if (card.expMonth.empty() || card.expYear.empty())
        return http::ApiAnswer{400, failure("invalid_request_error", "parameter_missing",
                                            card.expMonth.empty() ? "card[exp_month]" : "card[exp_year]",
                                            "Missing required param: card expiry.")};
    if (!allDigits(card.number) || card.number.size() < 12 || card.number.size() > 19 ||
        !passesCheckDigit(card.number))
        return http::ApiAnswer{
            402, failure("card_error", "incorrect_number", "card[number]", "Your card number is incorrect.")};
    const int month = allDigits(card.expMonth) && card.expMonth.size() <= 2 ? std::stoi(card.expMonth) : 0;
    if (month < 1 || month > 12)
        return http::ApiAnswer{402, failure("card_error", "invalid_expiry_month", "card[exp_month]",
                                            "Your card's expiration month is invalid.")};
    if (!allDigits(card.expYear) || (card.expYear.size() != 2 && card.expYear.size() != 4))
        return http::ApiAnswer{402, failure("card_error", "invalid_expiry_year", "card[exp_year]",
                                            "Your card's expiration year is invalid.")};
    const int year = std::stoi(card.expYear) + (card.expYear.size() == 2 ? 2000 : 0);
    const Today now = today();
    if (year < now.year || (year == now.year && month < now.month))
        return http::ApiAnswer{
            402, failure("card_error", "expired_card", "card[exp_year]", "Your card has expired.")};
    if (!card.cvc.empty() && (!allDigits(card.cvc) || card.cvc.size() < 3 || card.cvc.size() > 4))
        return http::ApiAnswer{
            402, failure("card_error", "invalid_cvc", "card[cvc]", "Your card's security code is invalid.")};
    if (declined.count(card.number))
        return http::ApiAnswer{402,
                               failure("card_error", "card_declined", nullptr, "Your card was declined.")};
    return std::nullopt;
}

// Call it only after problemWith found nothing: stoi throws on text that is not a number, and the
// last four digits need a number of at least four characters.
Json tokenFor(const Card& card)
{
    const int month = std::stoi(card.expMonth);
    const int year = std::stoi(card.expYear) + (card.expYear.size() == 2 ? 2000 : 0);
    const auto created =
        std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
            .count();
    return {{"id", randomId("tok_", 24)},
            {"object", "token"},
            {"type", "card"},
            {"livemode", false},
            {"used", false},
            {"created", created},
            {"card",
             {{"id", randomId("card_", 24)},
              {"object", "card"},
              {"brand", brandOf(card.number)},
              {"last4", card.number.substr(card.number.size() - 4)},
              {"exp_month", month},
              {"exp_year", year},
              {"name", card.name.empty() ? Json() : Json(card.name)}}}};
}

} // namespace

// The recorder is held by reference and must outlive the sandbox.
PaymentSandbox::PaymentSandbox(Settings settings, RequestRecorder& recorder)
    : m_settings(std::move(settings))
    , m_recorder(recorder)
{
}

http::ApiAnswer PaymentSandbox::answerForm(const char* path, const std::string& key, const char* recordedId,
                                           std::string_view authorization, std::string_view contentType,
                                           std::string_view body, const FormHandler& handle)
{
    const bool authorized = authorization == "Bearer " + key;
    Json entry = {{"path", path}, {"authorized", authorized}};
    const auto answer = [&](http::ApiAnswer result) {
        entry["status"] = result.status;
        if (result.status == 200)
            entry[recordedId] = result.body["id"];
        m_recorder.record(entry);
        return result;
    };
    if (!authorized)
        return answer({401, failure("invalid_request_error", nullptr, nullptr, "Invalid API key provided.")});
    if (!http::hasMediaType(contentType, "application/x-www-form-urlencoded"))
        return answer({400, failure("invalid_request_error", nullptr, nullptr,
                                    "The body must be application/x-www-form-urlencoded.")});
    const auto form = http::FormData::decode(body);
    if (!form)
        return answer(
            {400, failure("invalid_request_error", nullptr, nullptr, "The body is not a valid form.")});
    return answer(handle(*form, entry));
}

http::ApiAnswer PaymentSandbox::createToken(std::string_view authorization, std::string_view contentType,
                                            std::string_view body)
{
    return answerForm("/v1/tokens", m_settings.publishableKey, "token", authorization, contentType, body,
                      [&](const http::FormData& form, Json& entry) -> http::ApiAnswer {
                          const auto field = [&](const char* name) {
                              return form.value(name).value_or("");
                          };
                          const Card card{field("card[number]"), field("card[exp_month]"),
                                          field("card[exp_year]"), field("card[cvc]"), field("card[name]")};
                          // What the app sent, without the card data nobody should keep.
                          entry["card"] = {
                              {"number", masked(card.number)}, {"number_length", card.number.size()},
                              {"exp_month", card.expMonth},    {"exp_year", card.expYear},
                              {"cvc_length", card.cvc.size()}, {"name", card.name}};
                          if (auto problem = problemWith(card, m_settings.declinedNumbers))
                              return std::move(*problem);
                          Json token = tokenFor(card);
                          std::lock_guard lock(m_mutex);
                          m_issuedTokens.insert(token["id"].get<std::string>());
                          return {200, std::move(token)};
                      });
}

http::ApiAnswer PaymentSandbox::createCharge(std::string_view authorization, std::string_view contentType,
                                             std::string_view body)
{
    return answerForm("/v1/charges", m_settings.secretKey, "charge", authorization, contentType, body,
                      [&](const http::FormData& form, Json& entry) { return charge(form, entry); });
}

http::ApiAnswer PaymentSandbox::charge(const http::FormData& form, nlohmann::ordered_json& entry)
{
    const auto field = [&](const char* name) {
        return form.value(name).value_or("");
    };
    const std::string amount = field("amount");
    const std::string currency = field("currency");
    const std::string source = field("source");
    const std::string destination = field("destination");
    entry.update(
        {{"amount", amount}, {"currency", currency}, {"source", source}, {"destination", destination}});
    for (const auto& [name, value] : {std::pair{"amount", &amount}, std::pair{"currency", &currency},
                                      std::pair{"source", &source}, std::pair{"destination", &destination}}) {
        if (value->empty())
            return {400, failure("invalid_request_error", "parameter_missing", name,
                                 std::string("Missing required param: ") + name + ".")};
    }
    if (!allDigits(amount) || amount.size() > 9 || std::stol(amount) < 1)
        return {400, failure("invalid_request_error", "parameter_invalid_integer", "amount",
                             "Invalid integer: " + amount)};
    if (currency.size() != 3 ||
        !std::all_of(currency.begin(), currency.end(), [](char c) { return c >= 'a' && c <= 'z'; }))
        return {400, failure("invalid_request_error", "invalid_currency", "currency",
                             "Invalid currency: " + currency + ".")};

    std::lock_guard lock(m_mutex);
    if (!m_issuedTokens.count(source))
        return {400, failure("invalid_request_error", "resource_missing", "source",
                             "No such token: '" + source + "'")};
    if (!m_chargedTokens.insert(source).second)
        return {400, failure("invalid_request_error", "token_already_used", "source",
                             "You cannot use a token more than once: " + source + ".")};
    const auto created =
        std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
            .count();
    return {200,
            {{"id", randomId("ch_", 24)},
             {"object", "charge"},
             {"amount", std::stol(amount)},
             {"currency", currency},
             {"created", created},
             {"destination", destination},
             {"livemode", false},
             {"paid", true},
             {"status", "succeeded"},
             {"source", source}}};
}

} // namespace velmora::service
