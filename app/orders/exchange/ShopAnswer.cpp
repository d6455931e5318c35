// SPDX-License-Identifier: MIT
#include "app/orders/exchange/ShopAnswer.h"

#include <cstdint>
#include <limits>

namespace velmora::app {

namespace {

// Turns a shop's decoded answer file into a ShopAnswer, or into nothing plus a reason. The event
// type is checked first, since an answer without a usable code is refused whatever else it holds;
// the optional members under "data" follow. Refusals go through one helper, which fills the
// caller's problem text if there is one. A successful call leaves that text untouched, so the
// returned optional is what tells success.
bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

// "H:MM" or "HH:MM" at the start of the text; the length read, or 0.
std::size_t timeAt(std::string_view text)
{
    // Without a colon, find gives npos, which is greater than 2, so the text is rejected before
    // colon + 3 could overflow.
    const std::size_t colon = text.find(':');
    if (colon == 0 || colon > 2 || text.size() < colon + 3)
        return 0;
    for (std::size_t i = 0; i < colon + 3; ++i) {
        if (i != colon && !isDigit(text[i]))
            return 0;
    }
    const int hour = colon == 1 ? text[0] - '0' : (text[0] - '0') * 10 + (text[1] - '0');
    const int minute = (text[colon + 1] - '0') * 10 + (text[colon + 2] - '0');
    return hour <= 23 && minute <= 59 ? colon + 3 : 0;
}

std::optional<ShopAnswer> refused(std::string* problem, const char* why)
{
    if (problem)
        *problem = why;
    return std::nullopt;
}

} // namespace

bool isHourPeriodText(std::string_view text)
{
    const std::size_t first = timeAt(text);
    if (first == 0)
        return false;
    if (first == text.size())
        return true;
    const std::string_view rest = text.substr(first);
    return rest.starts_with(" - ") && timeAt(rest.substr(3)) == rest.size() - 3;
}

std::optional<ShopAnswer> shopAnswerOf(const nlohmann::ordered_json& file, std::string* problem)
{
    if (!file.is_object())
        return refused(problem, "the answer is not a JSON object");
    const auto type = file.find("event_type");
    if (type == file.end() || !type->is_number_integer())
        return refused(problem, "the answer has no whole-number event_type");
    ShopAnswer answer;
    // The number may be beyond what an int holds: such a code is no code of the app's.
    if (type->is_number_unsigned()) {
        // Compared as unsigned 64-bit before narrowing: 4294967398 is 2^32 + 102 and would
        // otherwise be cast to code 102.
        const auto code = type->get<std::uint64_t>();
        if (code > static_cast<std::uint64_t>(std::numeric_limits<int>::max()))
            return refused(problem, "the answer's event_type is out of range");
        answer.code = static_cast<int>(code);
    } else {
        const auto code = type->get<std::int64_t>();
        if (code < std::numeric_limits<int>::min() || code > std::numeric_limits<int>::max())
            return refused(problem, "the answer's event_type is out of range");
        answer.code = static_cast<int>(code);
    }
    const auto data = file.find("data");
    // The code alone is a complete answer, so a missing "data" is no refusal.
    if (data == file.end() || !data->is_object())
        return answer;
    if (const auto period = data->find("hour_period"); period != data->end()) {
        // A member that is present must be a string: a JSON null is refused here, not treated as
        // absent.
        if (!period->is_string() || !isHourPeriodText(period->get_ref<const std::string&>()))
            return refused(problem, "the answer's hour_period is not an hour period");
        answer.hourPeriod = period->get<std::string>();
    }
    if (const auto orderId = data->find("order_id"); orderId != data->end()) {
        if (!orderId->is_string())
            return refused(problem, "the answer's order_id is not a text");
        answer.orderId = orderId->get<std::string>();
    }
    return answer;
}

} // namespace velmora::app
