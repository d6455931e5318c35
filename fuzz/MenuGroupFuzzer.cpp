// SPDX-License-Identifier: MIT
// A menu group file (data/<menu>.<slot>.json) as a download leaves it, read into a fixed catalog and
// through the menu screens' view of it: the slot's title, its category references and the choices
// each offers.
#include "app/content/catalog/Catalog.h"
#include "app/content/catalog/MenuChoices.h"
#include "app/content/catalog/MenuRecord.h"

#include <cstdlib>
#include <map>

namespace {

using Json = nlohmann::ordered_json;

constexpr std::string_view Categories = R"({"list": [{"id": "menus", "title": {"en": "Menus"}},
    {"id": "pizzas", "title": {"en": "Pizzas"}}, {"id": "drinks", "title": {"en": "Drinks"}}]})";
constexpr std::string_view Menus = R"({"variant_type": "list_with_group_item", "products": [
    {"id": 1, "title": {"en": "Menu"}, "price": 14.9, "group-items": ["g", "h"]}]})";
constexpr std::string_view Pizzas = R"({"variant_type": "list", "products": [
    {"id": 12, "title": {"en": "Regina"}, "default_unit_list": "s",
     "variants": [{"id": "s", "unit": {"en": "small"}, "price": 8}, {"id": "l", "unit": {"en": "large"}, "price": 11}],
     "dough_variant": [{"id": "thin", "label": {"en": "thin"}, "add_price": 1.5}]},
    {"id": "13", "title": {"en": "Marinara"}, "unit": {"en": "one size"}, "price": 9}]})";
constexpr std::string_view Drinks = R"({"variant_type": "single-price", "products": [
    {"id": 20, "title": {"en": "Water"}, "price": 2}]})";

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace velmora;
    const std::string_view group(reinterpret_cast<const char*>(data), size);
    // The fixed files are decoded once. The first load reads every category; later loads list only
    // the menus, the other categories' records staying from the first, so a run decodes the menus
    // file and the input alone.
    static const Json AllCategories = Json::parse(Categories);
    static const Json MenusOnly = Json::parse(R"({"list": [{"id": "menus", "title": {"en": "Menus"}}]})");
    static const std::map<std::string, Json, std::less<>> Files = {{"menus.json", Json::parse(Menus)},
                                                                   {"pizzas.json", Json::parse(Pizzas)},
                                                                   {"drinks.json", Json::parse(Drinks)}};
    static app::Catalog catalog;
    static bool loaded = false;
    // Both slots hold the input: one group file read for each.
    const app::Catalog::DataFileReader read = [&](const std::string& name, std::string& problem) {
        if (name == "categories.json")
            return std::optional<Json>(loaded ? MenusOnly : AllCategories);
        if (const auto file = Files.find(name); file != Files.end())
            return std::optional<Json>(file->second);
        return engine::io::parseJsonObject(group, problem);
    };
    (void)catalog.CategoriesLoad("shop", "en", read);
    loaded = true;
    const app::ProductPtr menu = catalog.product("1");
    if (!menu)
        std::abort();
    Json record = app::menuRecord::of(*menu);
    for (std::size_t slot = 1; slot <= app::menuRecord::slotCount(record); ++slot) {
        (void)app::menuRecord::slotId(record, slot);
        (void)app::menuRecord::slotTitle(record, slot, "en");
        (void)app::menuRecord::isPizzaSlot(record, slot);
        for (const Json& reference : app::menuRecord::slotCategories(record, slot)) {
            for (const app::MenuChoice& choice : app::menuChoices(catalog, reference)) {
                (void)choice.needsVariantChoice();
                (void)choice.unitText();
                const app::Variant variant = choice.immediateVariant();
                app::menuRecord::select(
                    record, slot, app::menuRecord::productChoice(*choice.product, choice.reference, variant));
                (void)app::menuRecord::choiceText(record, slot);
                (void)app::menuRecord::menuItem(record, slot, "en", "-");
            }
        }
    }
    (void)app::menuRecord::menuLine(record, "en", "-");
    return 0;
}
