// SPDX-License-Identifier: MIT
#include "app/orders/pricing/LinePricer.h"

#include "app/content/catalog/PriceText.h"
#include "app/content/catalog/ShopText.h"
#include "app/orders/pricing/PriceRules.h"

#include <cmath>

namespace velmora::app::pricing {

namespace {

using json = nlohmann::ordered_json;

// The categories whose products the pizza and the menu screens compose; every other category's
// products are sold as simple products.
constexpr const char* PizzaCategory = "pizzas";
constexpr const char* MenuCategory = "menus";

LinePrice refused(std::string problem)
{
    return {0, 0, std::move(problem)};
}

std::string textOf(const json& record, const char* member)
{
    const auto found = record.find(member);
    return found != record.end() && found->is_string() ? found->get<std::string>() : std::string();
}

std::string quoted(const std::string& text)
{
    return "\"" + text + "\"";
}

struct Sized {
    ProductPtr product;
    Variant size;
};

// The product and variant a simple product's or a pizza's `product_id` names: a product id of the
// right kind of category directly followed by a variant's 1-based position. The kitchen makes what
// the line's title reads, so the title must be that product's too; it also tells apart ids that run
// into one another ("1" and "12").
std::optional<Sized> sizedProductOf(const Catalog& catalog, const std::string& productId, bool pizza,
                                    const std::string& title, std::string& problem)
{
    std::vector<Sized> found;
    for (const CategoryPtr& category : catalog.CategoriesList()) {
        if (!category || (category->id == PizzaCategory) != pizza || category->id == MenuCategory)
            continue;
        for (const ProductPtr& product : category->products) {
            if (!product || productId.size() <= product->id.size() || productId.rfind(product->id, 0) != 0)
                continue;
            const std::string position = productId.substr(product->id.size());
            if (position[0] == '0' || position.size() > 6 ||
                position.find_first_not_of("0123456789") != std::string::npos)
                continue;
            const std::vector<Variant> variants = variantListOf(*product);
            const std::size_t at = std::stoul(position);
            if (at >= 1 && at <= variants.size())
                found.push_back({product, variants[at - 1]});
        }
    }
    const bool byId = !found.empty();
    std::erase_if(found, [&title](const Sized& sized) {
        return sized.product->detail_title.value_or(sized.product->title) != title;
    });
    if (found.size() == 1)
        return found.front();
    if (found.size() > 1)
        problem = "product " + quoted(productId) + " names more than one of the shop's products";
    else if (byId)
        problem = "product " + quoted(productId) + " is not " + quoted(title);
    else
        problem =
            "product " + quoted(productId) + " is not one the shop sells" + (pizza ? " as a pizza" : "");
    return std::nullopt;
}

// The dough a pizza's line names by its label; a pizza without doughs takes none.
std::optional<const DoughVariant*> doughOf(const Product& pizza, const std::string& label,
                                           std::string& problem)
{
    if (pizza.dough_variant.empty()) {
        if (label.empty())
            return nullptr;
    } else {
        for (const DoughVariant& dough : pizza.dough_variant)
            if (dough.label.value_or("") == label)
                return &dough;
    }
    problem = "dough " + quoted(label) + " is not one of " + quoted(pizza.title) + "'s";
    return std::nullopt;
}

// The supplements a pizza's components list adds, priced; nothing when one is not offered.
std::optional<double> supplementsOfLine(const Product& pizza, const json& fragments, std::string& problem)
{
    const std::optional<std::vector<std::string>> names = supplementsOf(fragments);
    if (!names) {
        problem = "the changes to " + quoted(pizza.title) + " are not a list of removals and supplements";
        return std::nullopt;
    }
    const std::optional<double> price = supplementsPrice(pizza.ingredients_addables, *names);
    if (!price) {
        for (const std::string& name : *names)
            if (!supplementsPrice(pizza.ingredients_addables, {name}))
                problem = "supplement " + quoted(name) + " is not offered on " + quoted(pizza.title);
    }
    return price;
}

std::optional<double> pizzaUnitPrice(const Sized& sized, const json& entry, std::string& problem)
{
    const auto dough = doughOf(*sized.product, textOf(entry, "dough"), problem);
    if (!dough)
        return std::nullopt;
    const auto supplements =
        supplementsOfLine(*sized.product, entry.value("removed_components", json()), problem);
    if (!supplements)
        return std::nullopt;
    return pizzaPrice(sized.size, *dough, *supplements);
}

// Whether the menu item's choice is one its slot offers: a product of one of the slot's categories,
// of the one variant the slot allows when it names one; a pizza with one of its doughs and offered
// supplements.
bool offersChoice(const Catalog& catalog, const GroupItem& slot, const json& item, std::string& problem)
{
    const std::string name = item.is_object() ? textOf(item, "name") : std::string();
    problem = "the menu's choice " + quoted(name) + " is not one its slot " + quoted(slot.id) + " offers";
    if (!item.is_object() || !slot.data || !slot.data->is_object())
        return false;
    const std::string productId = idText(item.value("id", json())).value_or("");
    const json categories = slot.data->value("categories", json::array());
    if (!categories.is_array())
        return false;
    for (const json& reference : categories) {
        if (!reference.is_object())
            continue;
        const CategoryPtr category = catalog.category(idText(reference.value("id", json())).value_or(""));
        const json products = reference.value("products", json::array());
        if (!category || !products.is_array())
            continue;
        for (const json& offered : products) {
            if (!offered.is_object() || idText(offered.value("id", json())).value_or("") != productId)
                continue;
            if (offered.contains("unit") &&
                idText(offered["unit"]).value_or("") != idText(item.value("variantId", json())).value_or(""))
                continue;
            for (const ProductPtr& product : category->products) {
                if (!product || product->id != productId || product->title != name)
                    continue;
                if (idText(slot.data->value("id", json())).value_or("") != PizzaCategory) {
                    problem.clear();
                    return true;
                }
                std::string pizzaProblem;
                if (doughOf(*product, textOf(item, "dough"), pizzaProblem) &&
                    supplementsOfLine(*product, item.value("removed_components", json()), pizzaProblem)) {
                    problem.clear();
                    return true;
                }
                problem = pizzaProblem;
                return false;
            }
        }
    }
    return false;
}

std::optional<double> menuUnitPrice(const Catalog& catalog, const std::string& menuId, const json& entry,
                                    std::string& problem)
{
    const CategoryPtr menus = catalog.category(MenuCategory);
    ProductPtr menu;
    if (menus)
        for (const ProductPtr& product : menus->products)
            if (product && product->id == menuId)
                menu = product;
    if (!menu) {
        problem = "menu " + quoted(menuId) + " is not one the shop sells";
        return std::nullopt;
    }
    if (textOf(entry, "title") != menu->title) {
        problem = "menu " + quoted(menuId) + " is not " + quoted(textOf(entry, "title"));
        return std::nullopt;
    }
    const json items = entry.value("detailItems", json());
    if (!items.is_array() || items.size() != menu->group_item.size()) {
        problem = "menu " + quoted(menu->title) + " needs one choice for each of its " +
                  std::to_string(menu->group_item.size()) + " slots";
        return std::nullopt;
    }
    for (std::size_t slot = 0; slot < items.size(); ++slot)
        if (!offersChoice(catalog, menu->group_item[slot], items[slot], problem))
            return std::nullopt;
    if (!menu->price) {
        problem = "menu " + quoted(menu->title) + " has no price";
        return std::nullopt;
    }
    return roundToCents(*menu->price);
}

} // namespace

LinePrice priceLine(const Catalog& catalog, const OrderLine& line)
{
    // What every kind of line shares is read through its typed members; the kitchen's description,
    // which differs by profile, from the entry as it was composed.
    const json& entry = line.entry();
    if (!entry.is_object())
        return refused("a line that is not a record");
    const std::optional<double> qty = line.quantity();
    if (!qty || !line.hasWholeQuantity() || *qty < 1)
        return refused("quantity " + (qty ? plainNumber(*qty) : entry.value("qty", json()).dump()) +
                       " is not a whole number of at least 1");
    const double quantity = *qty;
    const std::string profile = line.profile();
    const std::string productId = idText(line.productId()).value_or("");
    std::string problem;
    std::optional<double> price;
    if (profile == "menu") {
        price = menuUnitPrice(catalog, productId, entry, problem);
    } else if (profile == "pizza" || profile == "simple-product") {
        const bool pizza = profile == "pizza";
        const auto sized = sizedProductOf(catalog, productId, pizza, textOf(entry, "title"), problem);
        // The kitchen makes what the line reads: its size must be the one it is priced as.
        if (sized && (textOf(entry, "unit") != sized->size.unit.value_or("") ||
                      textOf(entry, "variantLabel") != sized->size.title.value_or("")))
            problem = "product " + quoted(productId) + " is not sold as " +
                      quoted(textOf(entry, "variantLabel") + " " + textOf(entry, "unit"));
        else if (sized && !sized->size.price)
            problem = "product " + quoted(productId) + " has no price";
        else if (sized)
            price = pizza ? pizzaUnitPrice(*sized, entry, problem) : roundToCents(*sized->size.price);
    } else {
        problem = "a line of unknown kind " + quoted(profile);
    }
    if (!price)
        return refused(problem);
    return {*price, lineTotal(*price, quantity), {}};
}

} // namespace velmora::app::pricing
