// SPDX-License-Identifier: MIT
#include "app/screens/payment/CardForm.h"

#include "engine/text/Utf8.h"

#include <algorithm>

namespace velmora::app {

namespace {

// Checks the typed card values and hands them over in the form the payment service takes. check
// goes field by field, tests for an empty value before a malformed one, and stops at the first
// problem, so one message is reported at a time. card does no checking of its own and relies on
// check having passed.
bool isAsciiLetterOrDigit(unsigned char c)
{
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

bool allDigits(const std::string& value)
{
    return std::all_of(value.begin(), value.end(), [](unsigned char c) { return c >= '0' && c <= '9'; });
}

// The number of characters, not bytes: a field may hold any text a keyboard types.
std::size_t characters(const std::string& value)
{
    return engine::utf8::characterCount(value);
}

} // namespace

// True for "" and for pure punctuation or blanks such as " - ". The lambda takes unsigned char
// because a signed char would make bytes from 0x80 up negative and fail the comparison.
bool CardForm::isEmpty(const std::string& value)
{
    // Letters outside ASCII count as letters: every byte of them is above 0x7F.
    return std::none_of(value.begin(), value.end(),
                        [](unsigned char c) { return isAsciiLetterOrDigit(c) || c >= 0x80; });
}

std::optional<CardForm::Problem> CardForm::check() const
{
    const auto empty = [](const char* message, Field field) {
        return Problem{message, field, true};
    };
    const auto invalid = [](const char* message, Field field) {
        return Problem{message, field, false};
    };
    if (isEmpty(name))
        return empty("Please enter your name on card", Field::Name);
    // One capital from A to Z is enough: "Jane" passes, "jane" does not.
    if (std::none_of(name.begin(), name.end(), [](char c) { return c >= 'A' && c <= 'Z'; }))
        return invalid("Enter Correct Name on Card ", Field::Name);
    if (isEmpty(number))
        return empty("Please enter card number", Field::Number);
    // Blanks count too: "1234 5678 9012 3456" has 19 characters and just passes.
    if (characters(number) < 12 || characters(number) > 19)
        return invalid("Please enter valid card number", Field::Number);
    if (isEmpty(month))
        return empty("Please enter expiry month", Field::Month);
    // The order protects std::stoi, which throws on text without a number or out of range: by then
    // the value is one or two digits. "00" and "13" fail on the range.
    if (month.size() > 2 || !allDigits(month) || std::stoi(month) < 1 || std::stoi(month) > 12)
        return invalid("Please enter valid expiry month", Field::Month);
    if (isEmpty(year))
        return empty("Please enter expiry year", Field::Year);
    if (characters(year) != 2)
        return invalid("Please enter valid expiry year", Field::Year);
    if (isEmpty(securityCode))
        return empty("Please enter security code ", Field::SecurityCode);
    if (characters(securityCode) != 3)
        return invalid("Please enter valid security code ", Field::SecurityCode);
    return std::nullopt;
}

CardFields CardForm::card() const
{
    // The values follow the order of CardFields, with the name last, not the order of the form.
    // Month "7" becomes "07", while "12" stays.
    return {number, month.size() == 1 ? "0" + month : month, year, securityCode, name};
}

} // namespace velmora::app
