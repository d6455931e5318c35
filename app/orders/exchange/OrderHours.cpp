// SPDX-License-Identifier: MIT
#include "app/orders/exchange/OrderHours.h"

#include <cstdio>

namespace velmora::app {

namespace {
// Walks the day in 15-minute steps and formats both ends of each step. The last step ends at
// minute 1440, which the modulo 24 turns into "00:00" instead of "24:00".
std::string clock(int minuteOfDay)
{
    char text[8];
    std::snprintf(text, sizeof text, "%02d:%02d", (minuteOfDay / 60) % 24, minuteOfDay % 60);
    return text;
}
} // namespace

std::vector<HourPeriod> makeOrderHours()
{
    constexpr int Step = 15;
    std::vector<HourPeriod> hours;
    for (int start = 0; start < 24 * 60; start += Step) {
        const std::string from = clock(start);
        const std::string to = clock(start + Step);
        hours.push_back({from, from + " - " + to, to});
    }
    return hours;
}

} // namespace velmora::app
