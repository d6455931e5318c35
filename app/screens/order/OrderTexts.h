// SPDX-License-Identifier: MIT
#pragma once

#include <nlohmann/json.hpp>

#include <optional>
#include <string>

namespace velmora::app::orderTexts {

using json = nlohmann::ordered_json;

/// An hour period as the customer reads it: every ":00" becomes "h", then every other ":" too
/// ("19:00" gives "19h", "19:30" gives "19h30").
std::string periodText(const std::string& deliveryHour);

/// A chosen period as the confirmation shows it after a choice: every ":" becomes "h".
std::string chosenPeriodText(const std::string& period);

/// An amount with two decimals and "€" ("17.00€").
std::string moneyText(double amount);

/// An amount as the shop's data gives it, without fixed decimals ("15", "2.5"); a text stays as it is.
std::string amountAsGiven(const json& amount);

/// The sum of `total` over the order entries of a basket list, without any surcharge.
double basketTotal(const json& basket);

/// A number of the shop's data (a JSON number, or a text holding one); nothing for anything else.
std::optional<double> numberOf(const json& value);

/// The two ingredient lines of a pizza row: the fragments joined, split at the first
/// "-suppléments:". Without it, or when the text begins with it, the first line is empty and the
/// second holds the whole text.
struct IngredientLines {
    std::string removed;
    std::string added;
};
IngredientLines ingredientLines(const json& fragments);

} // namespace velmora::app::orderTexts
