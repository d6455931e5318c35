// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include <vector>

namespace velmora::app {

/// One selectable hour period of the catalogue below.
struct HourPeriod {
    std::string label;     ///< the period's start as the shop's hour file names it: "19:30"
    std::string value;     ///< the period as shown and stored with the order: "19:30 - 19:45"
    std::string destValue; ///< the period's end: "19:45"
};

/// The catalogue of hour periods: every quarter hour of the day, from "00:00 - 00:15" to
/// "23:45 - 00:00", so a shop can open at any hour.
std::vector<HourPeriod> makeOrderHours();

} // namespace velmora::app
