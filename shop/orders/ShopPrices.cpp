// SPDX-License-Identifier: MIT
#include "shop/orders/ShopPrices.h"

#include "app/content/catalog/PriceText.h"
#include "app/orders/pricing/PriceRules.h"
#include "engine/io/JsonFile.h"
#include "shop/orders/OrderTicket.h"

#include <algorithm>
#include <cmath>

namespace velmora::shop {

namespace {

using Json = nlohmann::ordered_json;

// Beyond this an amount is no order of a pizza shop, and no longer converts to cents exactly.
constexpr double LargestAmount = 1e9;

// The type is tested first because get<double>() throws on a value that is not a number. An amount
// written as text, such as "5.00", is therefore not positive.
bool isPositiveAmount(const Json& value)
{
    return value.is_number() && std::isfinite(value.get<double>()) && value.get<double>() > 0;
}

// Makes a message's amount readable in a reason whatever its type: a text keeps its JSON quotes,
// and a missing member, passed in as null, becomes "none".
std::string amountText(const Json& value)
{
    if (value.is_null())
        return "none";
    return value.is_number() ? app::plainNumber(value.get<double>()) : value.dump();
}

// The languages of the shop's content: those its category titles are written in.
std::vector<std::string> languagesOf(const Json& categories)
{
    std::vector<std::string> languages;
    const Json list = categories.value("list", Json::array());
    if (!list.is_array())
        return languages;
    for (const Json& category : list) {
        // value() throws on anything but an object, so other entries are turned into null and
        // skipped below.
        const Json title = category.is_object() ? category.value("title", Json()) : Json();
        if (!title.is_object())
            continue;
        for (const auto& [language, text] : title.items())
            if (std::find(languages.begin(), languages.end(), language) == languages.end())
                languages.push_back(language);
    }
    return languages;
}

} // namespace

std::int64_t centsOf(double euros)
{
    // Rounds, because a cast alone would cut off: 0.29 * 100 lies just below 29 and would become
    // 28. The result is defined only for finite amounts that fit, so callers have to bound them
    // first.
    return static_cast<std::int64_t>(std::llround(euros * 100));
}

bool PriceCheck::totalsDiffer() const
{
    // A missing total on either side counts as different. The tests for NaN, infinity and size
    // come before centsOf(), which cannot convert such values. One cent is already a difference
    // here, while check() lets it pass without a reason.
    return !shopTotal || !messageTotal || !std::isfinite(*messageTotal) ||
           std::abs(*messageTotal - *shopTotal) >= LargestAmount ||
           centsOf(*messageTotal) != centsOf(*shopTotal);
}

std::string PriceCheck::reasonText() const
{
    std::string text;
    for (const std::string& reason : reasons)
        text += (text.empty() ? "" : "; ") + reason;
    return text;
}

std::optional<ShopPrices> ShopPrices::load(const ShopFolder& shop, std::string& error)
{
    std::string problem;
    const std::optional<Json> categories =
        engine::io::readJsonObject(shop.dataDir / "categories.json", problem);
    if (!categories) {
        error = "the shop's prices: " + problem;
        return std::nullopt;
    }
    const std::vector<std::string> languages = languagesOf(*categories);
    if (languages.empty()) {
        error = "the shop's prices: " + (shop.dataDir / "categories.json").string() +
                ": no category with a title";
        return std::nullopt;
    }
    const app::Catalog::DataFileReader read = [&shop](const std::string& name, std::string& why) {
        return engine::io::readJsonObject(shop.dataDir / name, why);
    };
    ShopPrices prices;
    // One catalog per language, since an order's line is looked up by what the message holds and
    // the language it was written in is not known here.
    for (const std::string& language : languages) {
        app::Catalog catalog;
        catalog.CategoriesLoad(shop.id, language, read);
        prices.m_catalogs.push_back(std::move(catalog));
    }
    std::string areaProblem;
    // The delivery area is optional: if it cannot be read, the prices still load, and check()
    // gives a reason for each delivery it gets as far as adding a surcharge to.
    if (const std::optional<Json> area =
            engine::io::readJsonObject(shop.dataDir / "delivery-area.json", areaProblem))
        prices.m_area = app::deliveryAreaOf(*area);
    return prices;
}

std::optional<app::pricing::LinePrice> ShopPrices::priceLine(const OrderLine& line,
                                                             std::string& problem) const
{
    // The first catalog that can price the line decides. If none can, the problem of the first one
    // is reported, so the caller has to pass in an empty text. A problem may also be left behind
    // when a later catalog succeeds; only an empty result means failure.
    for (const app::Catalog& catalog : m_catalogs) {
        app::pricing::LinePrice price = app::pricing::priceLine(catalog, line.basketLine);
        if (price.ok())
            return price;
        if (problem.empty())
            problem = price.problem;
    }
    return std::nullopt;
}

void ShopPrices::addSurcharge(const OrderMessage& order, double lines, PriceCheck& check) const
{
    std::vector<double> surcharges;
    if (m_area)
        for (const Json& place : m_area->locations)
            if (place.is_object())
                surcharges.push_back(app::pricing::deliverySurcharge(place.value("extraPrice", Json())));
    if (surcharges.empty()) {
        check.reasons.push_back("a delivery, but the shop has no delivery area");
    } else {
        // What the customer's total leaves after the shop's own product prices: 22.50 with
        // products of 20.00 implies 2.50, which is then looked for among the places. A message
        // without a total implies 0.
        const double implied = order.total ? *order.total - lines : 0;
        const auto same = std::find_if(surcharges.begin(), surcharges.end(), [implied](double surcharge) {
            // Lets the implied charge be one cent off, with room for floating-point error: 2.51
            // still matches a place that charges 2.50.
            return std::isfinite(implied) && std::abs(implied - surcharge) < 0.015;
        });
        // Without a match the highest charge is taken, so there is still a shop total to show.
        // With charges of 0 and 2.50, products of 20.00 and a total of 21.00, the shop counts
        // 22.50 and check() then adds a second reason for the differing total.
        check.surcharge =
            same != surcharges.end() ? *same : *std::max_element(surcharges.begin(), surcharges.end());
        if (same == surcharges.end())
            check.reasons.push_back(
                "the delivery charge the total implies is none of the delivery area's; the "
                "shop counts its highest, " +
                euros(check.surcharge));
    }
    // Only the products count towards the minimum, not the surcharge. Compared in cents, so
    // products that come to exactly the minimum pass.
    if (m_area && m_area->minimumOrderPrice && centsOf(lines) < centsOf(*m_area->minimumOrderPrice))
        check.reasons.push_back("the products come to " + euros(lines) + ", below the delivery minimum of " +
                                euros(*m_area->minimumOrderPrice));
}

// Prices the order from the shop's catalogs and collects every reason found instead of stopping at
// the first. Each line is priced, then the surcharge is added for a delivery, then the result is
// compared with the message's total. There is a shop total only if all lines could be priced and
// their sum is within bounds.
PriceCheck ShopPrices::check(const OrderMessage& order) const
{
    PriceCheck check;
    check.messageTotal = order.total;
    std::vector<double> lineTotals;
    bool priced = true;
    for (std::size_t n = 0; n < order.lines.size(); ++n) {
        const OrderLine& line = order.lines[n];
        const std::string which = "line " + std::to_string(n + 1) + " (" + line.title + ")";
        for (const char* member : {"price", "total"}) {
            const Json claimed = line.basketLine.entry().value(member, Json());
            if (!isPositiveAmount(claimed))
                check.reasons.push_back(which + ": its " + member + " " + amountText(claimed) +
                                        " is not a positive amount");
        }
        std::string problem;
        const std::optional<app::pricing::LinePrice> price = priceLine(line, problem);
        // An entry is added for an unpriced line too, so check.lines keeps the same indexes as
        // order.lines.
        check.lines.push_back(price ? PriceCheck::Line{price->price, price->total} : PriceCheck::Line{});
        if (price) {
            lineTotals.push_back(price->total);
        } else {
            check.reasons.push_back(which + ": " + problem);
            priced = false;
        }
    }
    // The products alone, without a surcharge. If a line could not be priced this is only a
    // partial sum, which is why each use below asks for priced first.
    const double lines = app::pricing::orderTotal(lineTotals, 0);
    // Has to come before the surcharge and the comparison, as both convert amounts to cents.
    if (priced && lines >= LargestAmount) {
        check.reasons.push_back("products of " + euros(lines) + " are beyond what the shop charges");
        priced = false;
    }
    // Has to run before the shop total is formed, because it sets the surcharge that goes into it.
    if (priced && order.deliveryType == "deliver")
        addSurcharge(order, lines, check);
    if (priced)
        check.shopTotal = app::pricing::orderTotal(lineTotals, check.surcharge);

    // An unusable total gives this reason alone and is not compared. Otherwise the size is tested
    // before the conversion to cents, and one cent of rounding is allowed: against 17.00, a total
    // of 17.01 passes and 17.02 gives a reason.
    if (!order.total || !std::isfinite(*order.total) || *order.total <= 0)
        check.reasons.push_back("the message's total " +
                                amountText(order.total ? Json(*order.total) : Json()) +
                                " is not a positive amount");
    else if (check.shopTotal && (*order.total >= LargestAmount ||
                                 std::llabs(centsOf(*order.total) - centsOf(*check.shopTotal)) > 1))
        check.reasons.push_back("the message's total " + euros(*order.total) + " is not the shop's " +
                                euros(*check.shopTotal));
    return check;
}

} // namespace velmora::shop
