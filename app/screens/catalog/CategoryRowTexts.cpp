// SPDX-License-Identifier: MIT
#include "app/screens/catalog/CategoryRowTexts.h"

#include "app/content/catalog/PriceText.h"

#include <algorithm>

namespace velmora::app {

namespace {

// Works out what a category card's row says about a product and, for the screen behind the row,
// which variant those words came from. CategoryRowTexts::of branches on the category's layout and
// fills only what that layout uses, with the helpers here turning variants and menu slots into
// text. shownVariantPosition goes through the layouts a second time, so a change to how one of
// them picks its variant has to be made in both. Nothing is kept between calls.
std::string twoDecimals(double price, const char* euro)
{
    return fillZero(price) + euro;
}

RowPrice variantPrice(const Variant& variant, const char* euro)
{
    return {variant.unit.value_or(""), twoDecimals(variant.price.value_or(0), euro)};
}

std::string groupTitle(const GroupItem& item, const std::string& language)
{
    if (!item.data || !item.data->contains("title"))
        return {};
    const auto& title = (*item.data)["title"];
    if (title.is_string())
        return title.get<std::string>();
    // The title is either one string for every language or an object keyed by language; without a
    // string for the asked language there is no fallback to another. contains() must come first,
    // since operator[] on a const json may not be given a missing key.
    if (title.is_object() && title.contains(language) && title[language].is_string())
        return title[language].get<std::string>();
    return {};
}

} // namespace

CategoryRowTexts CategoryRowTexts::of(const Category& category, const Product& product,
                                      const std::string& language)
{
    CategoryRowTexts texts;
    const std::string& layout = category.variant;
    if (layout == "list") {
        const std::string& display = category.variant_list_display;
        const std::size_t columns = display == "1-column" ? 1 : display == "2-column" ? 2 : 0;
        // Both limits matter: a 2-column product with one variant gives one price, and an unknown
        // display has 0 columns and gives none.
        for (std::size_t i = 0; i < columns && i < product.variants.size(); ++i)
            texts.prices.push_back(variantPrice(product.variants[i], "€"));
    } else if (layout == "single-price") {
        if (product.default_unit_list) {
            const Variant* chosen = nullptr;
            for (const Variant& variant : product.variants)
                if (variant.id == product.default_unit_list) {
                    chosen = &variant;
                    break;
                }
            // An id that matches no variant still produces a price entry here, while
            // "list_with_default_item" below leaves the list empty.
            texts.prices.push_back(chosen ? variantPrice(*chosen, " €") : RowPrice{"", twoDecimals(0, " €")});
        } else {
            texts.prices.push_back({product.unit.value_or(""), twoDecimals(product.price.value_or(0), " €")});
        }
    } else if (layout == "detail-list") {
        texts.prices.push_back({product.unit.value_or(""), twoDecimals(product.price.value_or(0), "€")});
    } else if (layout == "list_with_default_item") {
        if (product.default_unit_list)
            if (const Variant* chosen = product.variantById(*product.default_unit_list))
                texts.prices.push_back(variantPrice(*chosen, " €"));
    } else if (layout == "list_with_group_item") {
        for (const GroupItem& item : product.group_item) {
            if (!texts.groupLine.empty())
                texts.groupLine += " + ";
            texts.groupLine += groupTitle(item, language);
        }
        texts.prices.push_back({"", plainNumber(product.price.value_or(0)) + " €"});
        texts.menuBorder = true;
        texts.registersMenu = true;
    }
    return texts;
}

std::size_t shownVariantPosition(const Category& category, const Product& product)
{
    const std::string& layout = category.variant;
    const std::vector<Variant>& variants = product.variants;
    if (layout == "list") {
        const std::string& display = category.variant_list_display;
        const bool priced = display == "1-column" || display == "2-column";
        return priced && !variants.empty() ? 1 : 0;
    }
    if (!product.default_unit_list)
        return 0;
    const auto named = [&](const Variant& v) {
        return v.id == product.default_unit_list;
    };
    // As the rows find it: the first of that id for a single price, the last for a default item.
    if (layout == "single-price") {
        const auto it = std::find_if(variants.begin(), variants.end(), named);
        return it == variants.end() ? 0 : static_cast<std::size_t>(it - variants.begin()) + 1;
    }
    if (layout == "list_with_default_item") {
        const auto it = std::find_if(variants.rbegin(), variants.rend(), named);
        // The distance to rend() already counts from 1: with three variants, a match on the last
        // gives 3 and on the first gives 1, so there is no + 1 as above.
        return it == variants.rend() ? 0 : static_cast<std::size_t>(variants.rend() - it);
    }
    return 0;
}

std::string ingredientsLine(const Product& product)
{
    std::string line;
    for (const std::string& name : product.ingredients) {
        // The separator goes before a name, so none trails the last one.
        if (!line.empty())
            line += ", ";
        line += name;
    }
    return line;
}

} // namespace velmora::app
