// SPDX-License-Identifier: MIT
#include "app/screens/order/OrderTexts.h"

#include "app/content/catalog/PriceText.h"
#include "app/orders/basket/BasketHandler.h"
#include "app/orders/exchange/HourPeriods.h"
#include "app/orders/pricing/PriceRules.h"
#include "app/ui/UiContext.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string_view>

namespace velmora::app::orderTexts {

namespace {
// Turns order data into the texts and amounts that the order and payment screens show, without
// keeping any state. Totals are rounded to cents before they are compared, and a surcharge is
// rounded again after the subtraction, so that binary fractions do not pass for a charge. A
// pizza's changes go through ingredientLines, which splits them at this mark, then
// readableIngredients, which words each part by its prefix, and ingredientText joins the results.
constexpr const char* AddedMark = "-suppléments:";
} // namespace

std::string periodText(const std::string& deliveryHour)
{
    return hourPeriods::shownPeriod(deliveryHour);
}

std::string chosenPeriodText(const std::string& period)
{
    std::string text = period;
    // Full hours keep their zeros here: "19:00" gives "19h00", where periodText gives "19h".
    std::replace(text.begin(), text.end(), ':', 'h');
    return text;
}

std::string moneyText(double amount)
{
    char text[48];
    std::snprintf(text, sizeof text, "%.2f", amount);
    return std::string(text) + "€";
}

std::string amountAsGiven(const json& amount)
{
    if (amount.is_string())
        return amount.get<std::string>();
    if (!amount.is_number())
        return "";
    std::ostringstream text;
    // Default stream formatting drops trailing zeros and keeps six significant digits: 15.0 gives
    // "15" and 2.50 gives "2.5".
    text << amount.get<double>();
    return text.str();
}

std::optional<double> numberOf(const json& value)
{
    if (value.is_number())
        return value.get<double>();
    if (!value.is_string())
        return std::nullopt;
    const std::string text = value.get<std::string>();
    char* end = nullptr;
    const double number = std::strtod(text.c_str(), &end);
    // The whole text must be the number: "12.5" passes, "12.5 EUR" does not. The empty text needs
    // its own test, since strtod then stops at the start, which is also the end, and would yield
    // 0.
    if (text.empty() || end != text.c_str() + text.size())
        return std::nullopt;
    return number;
}

double basketTotal(const std::vector<app::OrderLine>& basket)
{
    return pricing::orderTotal(basket, 0);
}

std::vector<OrderLine> orderLines(const std::vector<app::OrderLine>& basket)
{
    std::vector<OrderLine> lines;
    for (const app::OrderLine& line : basket) {
        if (!line.isOrder())
            continue;
        const json& entry = line.entry();
        // A missing or unreadable total becomes 0, so the entry is still listed.
        const std::optional<double> total = numberOf(entry.value("total", json()));
        lines.push_back(
            {amountAsGiven(entry.value("qty", json(""))) + " x " + line.title(), total.value_or(0)});
    }
    return lines;
}

AmountToPay amountToPay(const std::vector<app::OrderLine>& basket, const DeliveryCharge& delivery)
{
    const double total = roundToCents(BasketHandler::totalToPay(basket, delivery));
    // The surcharge is derived, not read: with entries of 17.00 and a total of 19.50 it is 2.50.
    return {total, roundToCents(total - roundToCents(basketTotal(basket)))};
}

AmountToPay amountOfOrder(const Order& order)
{
    const double entries = roundToCents(basketTotal(order.lines));
    const std::optional<double> stored = order.total;
    // A stored total at or below the entries gives way to their sum with no surcharge, so the
    // surcharge is never negative: entries 17.50 with 17.00 stored give 17.50 and 0, with 20.00
    // stored they give 20.00 and 2.50.
    if (!stored || roundToCents(*stored) <= entries)
        return {entries, 0};
    return {roundToCents(*stored), roundToCents(*stored - entries)};
}

IngredientLines ingredientLines(const json& fragments)
{
    std::string joined;
    if (fragments.is_array())
        for (const json& fragment : fragments)
            if (fragment.is_string())
                joined += fragment.get<std::string>();
    const std::size_t at = joined.find(AddedMark);
    // Removals without supplements also land in the second line, so its content must be told by
    // its prefix, not by the field name.
    if (at == std::string::npos || at == 0)
        return {"", joined};
    return {joined.substr(0, at), joined.substr(at)};
}

IngredientWords IngredientWords::of(const UiContext& ui)
{
    return {ui.getText("extraIngredientsText")};
}

std::string readableIngredients(const std::string& part, const IngredientWords& words)
{
    const std::string_view mark = AddedMark;
    std::string_view rest = part;
    if (rest.substr(0, mark.size()) == mark) {
        rest.remove_prefix(mark.size());
        while (!rest.empty() && rest.front() == ' ')
            rest.remove_prefix(1);
        // No blank is put in between: the introducing word has to bring its own separator, because
        // the blanks after the mark were just stripped.
        return words.extra + std::string(rest);
    }
    if (rest.empty() || rest.front() != '-')
        return part;
    // The removals begin with their own label, lower case: the line starts with a capital.
    std::string removals(rest.substr(1));
    // Only a to z are raised; a first letter outside ASCII spans several bytes and stays as it is.
    if (!removals.empty() && removals.front() >= 'a' && removals.front() <= 'z')
        removals.front() = static_cast<char>(removals.front() - 'a' + 'A');
    return removals;
}

std::string ingredientText(const json& fragments, const IngredientWords& words)
{
    const IngredientLines lines = ingredientLines(fragments);
    const std::string removed = readableIngredients(lines.removed, words);
    const std::string added = readableIngredients(lines.added, words);
    // With one part empty, plain joining avoids a stray blank at either end.
    if (removed.empty() || added.empty())
        return removed + added;
    return removed + " " + added;
}

} // namespace velmora::app::orderTexts
