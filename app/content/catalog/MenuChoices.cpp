// SPDX-License-Identifier: MIT
#include "app/content/catalog/MenuChoices.h"

#include "app/content/catalog/Catalog.h"
#include "app/content/catalog/ShopText.h"

namespace velmora::app {

namespace {

// Turns a category reference of a menu slot into the choices the slot offers, and answers what
// each choice shows and records. menuChoices() finds the category in the catalog and pairs its
// product references with that category's products; immediateVariant() and unitText() then work on
// the resulting MenuChoice. Ids on the JSON side pass through idText(), so a product or unit
// written as the number 12 matches the catalog's "12".
std::optional<std::string> referenceUnit(const nlohmann::ordered_json& reference)
{
    const auto it = reference.find("unit");
    return it == reference.end() ? std::nullopt : idText(*it);
}

std::string unitOf(const Product& product, const std::string& variantId)
{
    const Variant* variant = product.variantById(variantId);
    return variant ? variant->unit.value_or("") : std::string();
}

} // namespace

Variant MenuChoice::immediateVariant() const
{
    // The list is empty when the reference names a unit the product lacks, or when the product has
    // no variants. The first case falls back to the product's first variant, the second to a
    // record built from the product itself, so the caller gets a variant either way.
    if (!variants.empty())
        return variants.front();
    if (!product->variants.empty())
        return product->variants.front();
    return Variant{product->id, product->unit, product->price, product->title};
}

std::string MenuChoice::unitText() const
{
    // The unit the reference names is the one the slot records: showing the product's default unit
    // instead would promise the customer another size than the one ordered.
    if (const auto unit = referenceUnit(reference); unit && product->variantById(*unit))
        return unitOf(*product, *unit);
    if (product->default_unit_list)
        return unitOf(*product, *product->default_unit_list);
    return product->unit.value_or("");
}

std::vector<MenuChoice> menuChoices(const Catalog& catalog, const nlohmann::ordered_json& categoryReference)
{
    std::vector<MenuChoice> choices;
    if (!categoryReference.is_object())
        return choices;
    const auto categoryId = idText(categoryReference.value("id", nlohmann::ordered_json()));
    const CategoryPtr category = categoryId ? catalog.category(*categoryId) : nullptr;
    const auto references = categoryReference.find("products");
    if (!category || references == categoryReference.end() || !references->is_array())
        return choices;
    for (const nlohmann::ordered_json& reference : *references) {
        if (!reference.is_object())
            continue;
        const auto productId = idText(reference.value("id", nlohmann::ordered_json()));
        if (!productId)
            continue;
        // The first product with the id wins and the break ends the scan, so a reference adds at
        // most one choice, and none without a match.
        for (const ProductPtr& product : category->products) {
            if (product->id != *productId)
                continue;
            MenuChoice choice{reference, product, {}, false};
            if (const auto unit = referenceUnit(reference)) {
                choice.namesUnit = true;
                for (const Variant& variant : product->variants)
                    if (variant.id == *unit)
                        choice.variants.push_back(variant);
            } else {
                choice.variants = product->variants;
            }
            choices.push_back(std::move(choice));
            break;
        }
    }
    return choices;
}

} // namespace velmora::app
