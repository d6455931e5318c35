// SPDX-License-Identifier: MIT
#include "app/orders/exchange/HourPeriods.h"

#include "app/content/catalog/Weekday.h"

#include <chrono>
#include <cstdio>

namespace velmora::app::hourPeriods {

namespace {
std::string replaceAll(std::string text, const std::string& from, const std::string& to)
{
    // The search resumes behind the inserted text, so a replacement that contains `from` is not
    // replaced again. `from` must not be empty, or the loop would never end.
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}
} // namespace

std::string shownPeriod(const std::string& period)
{
    // The inner call must come first: "19:00" becomes "19h", whereas replacing every ":" first
    // would leave "19h00".
    return replaceAll(replaceAll(period, ":00", "h"), ":", "h");
}

std::string weekdayOf(const OrderMoment& moment)
{
    // The weekday comes from the calendar date alone, hour and minute playing no part: 7 March
    // 2024 is a Thursday.
    const std::chrono::year_month_day date{std::chrono::year(moment.year),
                                           std::chrono::month(static_cast<unsigned>(moment.month)),
                                           std::chrono::day(static_cast<unsigned>(moment.day))};
    return getDay(std::chrono::weekday(std::chrono::sys_days(date)));
}

json dayRecordOf(const json& hours, const std::string& weekday)
{
    if (hours.is_object() && hours.contains(weekday))
        return hours[weekday];
    return hours;
}

bool startIsAhead(const std::string& start, const OrderMoment& now)
{
    int hour = 0;
    int minute = 0;
    char rest = 0;
    // The trailing `%c` is there to catch leftovers: "19:30" fills two fields and passes, "19:30x"
    // fills three and "19" only one, so both are refused.
    if (std::sscanf(start.c_str(), "%d:%d%c", &hour, &minute, &rest) != 2)
        return false;
    return now.hour < hour || (now.hour == hour && now.minute < minute);
}

std::vector<std::string> offeredPeriods(const json& dayRecord, const std::vector<HourPeriod>& catalogue,
                                        const OrderMoment& now)
{
    std::vector<std::string> offered;
    if (!dayRecord.is_object())
        return offered;
    for (const char* service : {"morning_service", "evening_service"}) {
        const json slots = dayRecord.value(service, json::array());
        if (!slots.is_array())
            continue;
        for (const json& slot : slots) {
            // The object test comes first because `value` throws on anything else. A missing
            // "state" or "start" reads as null, which fails its test and skips just this slot.
            if (!slot.is_object() || slot.value("state", json()) != "on" ||
                !slot.value("start", json()).is_string())
                continue;
            const std::string start = slot["start"].get<std::string>();
            if (!startIsAhead(start, now))
                continue;
            // There is no stop at the first match: two catalogue entries with the same label both
            // offer their value, and a start without an entry offers nothing.
            for (const HourPeriod& period : catalogue)
                if (period.label == start)
                    offered.push_back(period.value);
        }
    }
    return offered;
}

} // namespace velmora::app::hourPeriods
