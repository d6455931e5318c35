// SPDX-License-Identifier: MIT
#pragma once

#include <chrono>
#include <string>

namespace velmora::app {

/// Today's weekday by the device's local date, in lower-case English ("sunday" ... "saturday"):
/// the name under which the shop's hour file lists today's periods.
std::string getDay();

/// The name of a given weekday, as getDay() gives it.
std::string getDay(std::chrono::weekday day);

} // namespace velmora::app
