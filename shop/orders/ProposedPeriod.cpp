// SPDX-License-Identifier: MIT
#include "shop/orders/ProposedPeriod.h"

#include <algorithm>
#include <charconv>
#include <cstdio>

namespace velmora::shop {

namespace {

// Works out the period to propose by counting in minutes after midnight. proposedPeriod() returns
// an absolute option as it was written; otherwise it reads the start of the asked range, adds the
// shift and formats the sum. isPeriodOption() uses the same two parsers, so both functions read an
// option alike.
constexpr int LastMinuteOfDay = 23 * 60 + 59;

std::optional<int> wholeNumber(const std::string& text)
{
    int value = 0;
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    // from_chars stops at the first character it cannot use, so ptr must have reached the end:
    // "30x" is refused.
    if (text.empty() || ec != std::errc() || ptr != end || value < 0)
        return std::nullopt;
    return value;
}

/// Minutes after midnight of an "HH:MM" (one or two digits for the hour).
std::optional<int> minutesOf(const std::string& period)
{
    const auto colon = period.find(':');
    // Lets "9:05" and "18:15" through but not "18:5", as exactly two characters must follow the
    // colon.
    if (colon == std::string::npos || colon == 0 || colon > 2 || period.size() != colon + 3)
        return std::nullopt;
    const auto hour = wholeNumber(period.substr(0, colon));
    const auto minute = wholeNumber(period.substr(colon + 1));
    if (!hour || !minute || *hour > 23 || *minute > 59)
        return std::nullopt;
    return *hour * 60 + *minute;
}

std::string periodOf(int minutes)
{
    char text[16];
    std::snprintf(text, sizeof text, "%02d:%02d", minutes / 60, minutes % 60);
    return text;
}

/// The start of an asked period: the app sends a range such as "18:15 - 18:30".
std::string startOf(const std::string& asked)
{
    return asked.substr(0, asked.find(" - "));
}

std::optional<int> shiftOf(const std::string& option)
{
    if (option.size() < 2 || option.front() != '+')
        return std::nullopt;
    return wholeNumber(option.substr(1));
}

} // namespace

bool isPeriodOption(const std::string& option)
{
    return minutesOf(option) || shiftOf(option);
}

std::optional<std::string> proposedPeriod(const std::string& option, const std::string& asked)
{
    if (minutesOf(option))
        return option;
    const auto shift = shiftOf(option);
    const auto from = minutesOf(startOf(asked));
    if (!shift || !from)
        return std::nullopt;
    // "18:15" with "+30" is 1095 + 30 = 1125, giving "18:45"; "23:45" with "+30" is 1455, cut to
    // 1439, giving "23:59".
    return periodOf(std::min(*from + *shift, LastMinuteOfDay));
}

} // namespace velmora::shop
