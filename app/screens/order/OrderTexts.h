// SPDX-License-Identifier: MIT
#pragma once

#include "app/core/Properties.h"
#include "app/orders/order/Order.h"

#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <vector>

namespace velmora::app {
class UiContext;
}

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
double basketTotal(const std::vector<app::OrderLine>& basket);

/// One order entry as the confirmation lists it: "2 x Pizza Regina" and the entry's total.
struct OrderLine {
    std::string text;
    double total = 0;
};
/// The order entries of a basket list, in order; the panel entry and anything else are left out.
std::vector<OrderLine> orderLines(const std::vector<app::OrderLine>& basket);

/// What the customer is charged: the order entries' totals and the delivery surcharge within them.
struct AmountToPay {
    double total = 0;
    double surcharge = 0; ///< 0 without delivery or without a surcharge
};
/// A basket with the delivery surcharge in force, as the order record's total counts it.
AmountToPay amountToPay(const std::vector<app::OrderLine>& basket, const DeliveryCharge& delivery);
/// An order record as it was sent: its stored total, whose surcharge is what it holds beyond the
/// entries' totals (the delivery surcharge in force may have been reset since); without a stored total,
/// the entries' totals.
AmountToPay amountOfOrder(const Order& order);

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
/// The words that introduce a pizza's supplements where the customer reads them, in their language
/// (key "extraIngredientsText"). Removals carry their own words ("without ham").
struct IngredientWords {
    std::string extra;

    static IngredientWords of(const UiContext& ui);
};
/// One part of a pizza's changes as stored ("-without ham, without olives", "-suppléments: mozzarella")
/// as words: "Without ham, without olives", "Extra: mozzarella". The stored form stays what orders
/// carry and the shop's side reads; this is only what is shown. Anything else is returned as it is.
std::string readableIngredients(const std::string& part, const IngredientWords& words);
/// Both ingredient lines on one line in those words, the removals first, a blank between them when
/// there are both.
std::string ingredientText(const json& fragments, const IngredientWords& words);

} // namespace velmora::app::orderTexts
