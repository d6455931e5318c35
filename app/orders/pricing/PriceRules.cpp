// SPDX-License-Identifier: MIT
#include "app/orders/pricing/PriceRules.h"

#include "app/content/catalog/PriceText.h"

#include <cstring>

namespace velmora::app::pricing {

std::vector<Variant> variantListOf(const Product& product)
{
    if (!product.variants.empty())
        return product.variants;
    return {Variant{std::nullopt, product.unit, product.price, std::nullopt}};
}

std::string lineProductId(const Product& product, std::size_t position)
{
    return product.id + std::to_string(position);
}

std::string asciiLower(std::string text)
{
    for (char& c : text)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return text;
}

std::vector<std::string> components(const std::vector<std::string>& removed,
                                    const std::vector<std::string>& added)
{
    std::vector<std::string> fragments;
    for (std::size_t i = 0; i < removed.size(); ++i)
        fragments.push_back((i == 0 ? "-" : ", ") + asciiLower(removed[i]));
    for (std::size_t i = 0; i < added.size(); ++i)
        fragments.push_back((i == 0 ? SupplementsMark : ", ") + asciiLower(added[i]));
    return fragments;
}

std::optional<std::vector<std::string>> supplementsOf(const json& fragments)
{
    std::vector<std::string> names;
    if (fragments.is_null())
        return names;
    if (!fragments.is_array())
        return std::nullopt;
    bool added = false;
    for (const json& fragment : fragments) {
        if (!fragment.is_string())
            return std::nullopt;
        const std::string text = fragment.get<std::string>();
        if (text.rfind(SupplementsMark, 0) == 0) {
            // One supplements part only: a second one would hide supplements among the removals.
            if (added)
                return std::nullopt;
            added = true;
            names.push_back(text.substr(std::strlen(SupplementsMark)));
        } else if (text.find("-suppléments:") != std::string::npos) {
            return std::nullopt;
        } else if (added) {
            if (text.rfind(", ", 0) != 0)
                return std::nullopt;
            names.push_back(text.substr(2));
        }
    }
    return names;
}

std::optional<double> supplementsPrice(const std::vector<AddableIngredient>& offered,
                                       const std::vector<std::string>& names)
{
    double price = 0;
    for (const std::string& name : names) {
        const std::string wanted = asciiLower(name);
        const AddableIngredient* found = nullptr;
        for (const AddableIngredient& addable : offered)
            if (addable.name && asciiLower(*addable.name) == wanted) {
                found = &addable;
                break;
            }
        if (!found)
            return std::nullopt;
        price += found->price;
    }
    return roundToCents(price);
}

double pizzaPrice(const Variant& size, const DoughVariant* dough, double supplementsPrice)
{
    return roundToCents(size.price.value_or(0) + (dough ? dough->add_price : 0) + supplementsPrice);
}

double lineTotal(double price, double quantity)
{
    return roundToCents(price * quantity);
}

double orderTotal(const std::vector<double>& lineTotals, double surcharge)
{
    double total = surcharge;
    for (const double line : lineTotals)
        total += line;
    return roundToCents(total);
}

double orderTotal(const std::vector<OrderLine>& lines, double surcharge)
{
    std::vector<double> totals;
    for (const OrderLine& line : lines)
        if (line.isOrder())
            totals.push_back(line.total().value_or(0));
    return orderTotal(totals, surcharge);
}

} // namespace velmora::app::pricing
