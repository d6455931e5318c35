// SPDX-License-Identifier: MIT
#pragma once

#include "app/orders/exchange/OrderHours.h"
#include "app/orders/basket/OrderMoment.h"

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

namespace velmora::app::hourPeriods {

using json = nlohmann::ordered_json;

/// A period as the customer reads it: every ":00" becomes "h", then every other ":" too
/// ("19:00 - 19:30" reads "19h - 19h30").
std::string shownPeriod(const std::string& period);

/// The weekday of a moment, as the hour file names it ("sunday" ... "saturday").
std::string weekdayOf(const OrderMoment& moment);

/// Today's day record of the hour file: the value under the weekday's name when there is one, else
/// the whole file.
json dayRecordOf(const json& hours, const std::string& weekday);

/// Whether a slot starting at "HH:MM" is still ahead of the moment: one that starts in the current
/// minute, or earlier, is not. A start that is not a time never is.
bool startIsAhead(const std::string& start, const OrderMoment& now);

/// The periods offered now: for each slot that is "on", morning then evening, in the file's order,
/// the `value` of every catalogue period whose `label` is the slot's start, when that start is
/// still ahead.
std::vector<std::string> offeredPeriods(const json& dayRecord, const std::vector<HourPeriod>& catalogue,
                                        const OrderMoment& now);

} // namespace velmora::app::hourPeriods
