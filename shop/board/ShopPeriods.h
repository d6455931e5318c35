// SPDX-License-Identifier: MIT
#pragma once

#include <nlohmann/json.hpp>

#include <ctime>
#include <string>
#include <vector>

namespace velmora::shop {

/// The hour periods the shop offers on a day, from its hour file as the app reads it: the day record
/// under the weekday's name ("monday"...), or the whole file as the one day record; a day whose
/// "day_state" is not "on" offers none; of "morning_service" and "evening_service", the slots whose
/// "state" is "on", by their "start" ("19:30"), in the file's order. Anything else in the file is
/// left out rather than guessed at.
std::vector<std::string> periodsOfDay(const nlohmann::ordered_json& hourFile, const std::tm& day);

} // namespace velmora::shop
