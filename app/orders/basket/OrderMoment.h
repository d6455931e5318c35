// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace velmora::app {

/// A moment of the device clock as the order record writes it (local time).
struct OrderMoment {
    int year = 1970;
    int month = 1; ///< 1 to 12
    int day = 1;
    int hour = 0;
    int minute = 0;
};

/// Where the basket reads the time; tests hand in fixed moments.
using OrderClock = std::function<OrderMoment()>;

/// The device's local time now.
OrderMoment localNow();
/// The device's local time shifted by so many seconds: a clock that runs from another moment.
OrderClock shiftedLocalClock(std::int64_t seconds);

// The shop's side parses these texts as they are: numbers without leading zeros, so different
// moments can give the same text (11 January and 1 November both give the year and 111).

/// Year, month and day: 7 March 2024 gives "202437".
std::string orderDate(const OrderMoment& moment);
/// Hour and minute: 09:05 gives "95".
std::string orderHour(const OrderMoment& moment);
/// Day and month on two digits, then the year: 7 March 2024 gives "07 / 03 / 2024".
std::string historyDate(const OrderMoment& moment);

} // namespace velmora::app
