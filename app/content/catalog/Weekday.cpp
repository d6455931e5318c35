// SPDX-License-Identifier: MIT
#include "app/content/catalog/Weekday.h"

#include <array>
#include <ctime>

namespace velmora::app {

// Maps a weekday to its fixed English name, independent of locale; the overload without arguments
// feeds it the device's local date.
std::string getDay(std::chrono::weekday day)
{
    static constexpr std::array<const char*, 7> Names = {"sunday",   "monday", "tuesday", "wednesday",
                                                         "thursday", "friday", "saturday"};
    return day.ok() ? Names[day.c_encoding()] : std::string();
}

std::string getDay()
{
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    // tm_wday and std::chrono::weekday both count from Sunday as 0, so no shift is needed.
    return getDay(std::chrono::weekday(static_cast<unsigned>(local.tm_wday)));
}

} // namespace velmora::app
