// SPDX-License-Identifier: MIT
#include "shop/board/ShopPeriods.h"

namespace velmora::shop {

namespace {

// Picks the start times a shop offers on a given day out of its hour file. periodsOfDay() selects
// the day record, then the open slots of its services, and uses this helper to let through only
// starts shaped as two digits, a colon and two digits. Missing or mistyped parts shorten the list
// instead of raising an error.
bool isTimeText(const std::string& text)
{
    return text.size() == 5 && std::isdigit(static_cast<unsigned char>(text[0])) &&
           std::isdigit(static_cast<unsigned char>(text[1])) && text[2] == ':' &&
           std::isdigit(static_cast<unsigned char>(text[3])) &&
           std::isdigit(static_cast<unsigned char>(text[4]));
}

} // namespace

std::vector<std::string> periodsOfDay(const nlohmann::ordered_json& hourFile, const std::tm& day)
{
    static const char* const weekdays[] = {"sunday",   "monday", "tuesday", "wednesday",
                                           "thursday", "friday", "saturday"};
    std::vector<std::string> periods;
    if (!hourFile.is_object())
        return periods;
    // Keeps the index within 0 to 6 for other inputs too: -1 gives 6, saturday, and 7 gives 0,
    // sunday.
    const char* weekday = weekdays[((day.tm_wday % 7) + 7) % 7];
    const auto named = hourFile.find(weekday);
    // The whole file stands in only when the weekday's name is absent; a weekday present with a
    // value that is not an object offers nothing.
    const nlohmann::ordered_json& record = named != hourFile.end() ? *named : hourFile;
    // The null default makes a missing state compare unequal to "on", and a state of another type
    // does the same without throwing.
    if (!record.is_object() || record.value("day_state", nlohmann::ordered_json()) != "on")
        return periods;
    // Morning starts come before evening ones whichever the file lists first; within a service the
    // slots keep their order.
    for (const char* service : {"morning_service", "evening_service"}) {
        const auto slots = record.find(service);
        if (slots == record.end() || !slots->is_array())
            continue;
        for (const auto& slot : *slots) {
            if (!slot.is_object() || slot.value("state", nlohmann::ordered_json()) != "on")
                continue;
            const auto start = slot.find("start");
            if (start != slot.end() && start->is_string() && isTimeText(start->get<std::string>()))
                periods.push_back(start->get<std::string>());
        }
    }
    return periods;
}

} // namespace velmora::shop
