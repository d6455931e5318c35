// SPDX-License-Identifier: MIT
#include "app/orders/basket/OrderMoment.h"

#include <cstdio>
#include <ctime>

namespace velmora::app {

namespace {

// Turns the device clock into local calendar fields and those fields into the texts of an order
// record. The present moment and the shifted clock go through one conversion and differ only in
// the second count they hand it; the three text functions work on a moment passed in and never
// read the clock.
OrderMoment localAt(std::time_t when)
{
    std::tm local{};
    localtime_r(&when, &local);
    // tm counts years from 1900 and months from 0: March 2024 arrives as 124 and 2.
    return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min};
}

} // namespace

OrderMoment localNow()
{
    return localAt(std::time(nullptr));
}

OrderClock shiftedLocalClock(std::int64_t seconds)
{
    if (seconds == 0)
        return localNow;
    // The offset is added at each call, so the shifted clock keeps running.
    return [seconds] {
        return localAt(std::time(nullptr) + static_cast<std::time_t>(seconds));
    };
}

std::string orderDate(const OrderMoment& moment)
{
    return std::to_string(moment.year) + std::to_string(moment.month) + std::to_string(moment.day);
}

std::string orderHour(const OrderMoment& moment)
{
    return std::to_string(moment.hour) + std::to_string(moment.minute);
}

std::string historyDate(const OrderMoment& moment)
{
    char text[32];
    std::snprintf(text, sizeof text, "%02d / %02d / %d", moment.day, moment.month, moment.year);
    return text;
}

} // namespace velmora::app
