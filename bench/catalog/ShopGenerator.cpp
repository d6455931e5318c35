// SPDX-License-Identifier: MIT
#include "bench/catalog/ShopGenerator.h"

#include <nlohmann/json.hpp>

#include <array>
#include <fstream>

namespace fs = std::filesystem;
using Json = nlohmann::ordered_json;

namespace velmora::bench {

namespace {

// Builds the shop's JSON in memory, one category at a time, and writes each document as a file of
// its own. Product ids run from 1 upwards across all categories, and the kind of each category
// comes from cycling through a fixed table. Small builders make one product or one menu slot each,
// and writeGeneratedShop() joins them. It remembers the ids of the pizzas and simple products made
// so far, since menu slots refer back to them; menus therefore stand last in the table.
constexpr std::size_t ProductsPerCategory = 500;

Json texts(const std::string& en, const std::string& fr)
{
    // nlohmann reads a braced list of pairs that each begin with a string as an object, so this is
    // one object with the members en and fr. The builders below rely on the same rule.
    return Json{{"en", en}, {"fr", fr}};
}

struct Kind {
    const char* id;
    const char* profile;
    // Chooses the builder together with profile: list_with_group_item is tested first and makes
    // menus, then the profile pizza makes pizzas, and the rest go to simple().
    const char* variantType;
    const char* display;
};

// The kinds repeat in this order, so every category kind appears in any shop of 3 000 products or more.
constexpr std::array<Kind, 6> Kinds = {{
    {"pizzas", "pizza", "list", "2-column"},
    {"drinks", "simple-product", "list", "2-column"},
    {"desserts", "simple-product", "single-price", "1-column"},
    {"sides", "simple-product", "detail-list", "1-column"},
    {"salads", "simple-product", "list_with_default_item", "1-column"},
    {"menus", "menu", "list_with_group_item", "1-column"},
}};

Json pizza(std::size_t n)
{
    const std::string name = "Pizza " + std::to_string(n);
    // The price repeats that of variant m, which default_unit_list names; change them together.
    Json p{{"id", n},
           {"title", texts(name, name)},
           {"detail_title", texts(name + " of the house", name + " de la maison")},
           {"subtitle", texts("Tomato base, oven baked", "Base tomate, cuite au four")},
           {"unit", texts("medium", "moyenne")},
           {"price", 9.5},
           {"default_unit_list", "m"}};
    p["variants"] = Json::array({
        {{"id", "m"}, {"unit", texts("medium 29 cm", "moyenne 29 cm")}, {"price", 9.5}},
        {{"id", "l"},
         {"unit", texts("large 33 cm", "grande 33 cm")},
         {"price", 12},
         {"title", texts("Large", "Grande")}},
        {{"id", "xl"}, {"unit", texts("family 40 cm", "familiale 40 cm")}, {"price", 15.5}},
    });
    // The three doughs cover an absent, a zero and a positive add_price.
    p["dough_variant"] = Json::array({
        {{"id", "classic"}, {"label", texts("Classic", "Classique")}},
        {{"id", "thin"}, {"label", texts("Thin", "Fine")}, {"add_price", 0}},
        {{"id", "crust"}, {"label", texts("Cheese crust", "Bord fromage")}, {"add_price", 1.5}},
    });
    p["ingredients"] = Json::array();
    for (const char* en : {"tomato", "mozzarella", "ham", "mushrooms", "olives", "oregano"})
        p["ingredients"].push_back(texts(en, std::string(en) + " (fr)"));
    p["ingredients_addables"] = Json::array();
    for (int i = 0; i < 8; ++i)
        p["ingredients_addables"].push_back(
            {{"price", 1 + i * 0.5},
             {"name", texts("Extra " + std::to_string(i), "Supplément " + std::to_string(i))}});
    return p;
}

Json simple(std::size_t n, const Kind& kind)
{
    const std::string name = std::string(kind.id) + " " + std::to_string(n);
    Json p{{"id", n}, {"title", texts(name, name + " (fr)")}, {"unit", texts("one", "un")}, {"price", 3.5}};
    // The C string is wrapped so that == compares text and not pointers. A detail-list product
    // ends here with id, title, unit and price, and has no variants.
    if (std::string(kind.variantType) == "detail-list")
        return p;
    p["subtitle"] = texts("Made here", "Fait maison");
    p["default_unit_list"] = "s";
    p["variants"] = Json::array({
        {{"id", "s"}, {"unit", texts("small", "petit")}, {"price", 3.5}},
        {{"id", "b"}, {"unit", texts("big", "grand")}, {"price", 5}, {"title", texts("Big", "Grand")}},
    });
    return p;
}

Json menu(std::size_t n)
{
    const std::string name = "Menu " + std::to_string(n);
    return Json{{"id", n},
                {"title", texts(name, name)},
                {"subtitle", texts("A pizza and a drink", "Une pizza et une boisson")},
                {"price", 14.5},
                {"group-items", Json::array({"pizzas", "drink"})}};
}

Json menuSlot(const char* slot, const std::vector<std::size_t>& pizzaIds,
              const std::vector<std::size_t>& drinkIds)
{
    Json categories = Json::array();
    // Takes at most the first 12 ids, so with pizzas 1 to 500 made, every menu's pizza slot offers
    // 1 to 12, however large the shop is. The unit is the id of a variant: m from pizza(), s from
    // simple().
    const auto reference = [](const char* category, const std::vector<std::size_t>& ids, const char* unit) {
        Json products = Json::array();
        for (std::size_t i = 0; i < ids.size() && i < 12; ++i)
            products.push_back({{"id", ids[i]}, {"unit", unit}});
        return Json{{"id", category}, {"products", products}};
    };
    if (std::string(slot) == "pizzas") {
        categories.push_back(reference("pizzas-1", pizzaIds, "m"));
        return Json{{"id", "pizzas"}, {"title", texts("Pizza", "Pizza")}, {"categories", categories}};
    }
    categories.push_back(reference("drinks-2", drinkIds, "s"));
    categories.push_back(reference("desserts-3", drinkIds, "s"));
    return Json{{"id", "drink"},
                {"title", texts("Drink or dessert", "Boisson ou dessert")},
                {"categories", categories}};
}

void writeFile(const fs::path& file, const Json& content)
{
    // The temporary stream is flushed and closed at the end of this statement, so the file is
    // complete when the function returns.
    std::ofstream(file, std::ios::binary) << content.dump();
}

} // namespace

std::vector<std::string> writeGeneratedShop(const fs::path& dataFolder, std::size_t productCount)
{
    fs::create_directories(dataFolder);
    std::vector<std::string> written;
    Json list = Json::array();
    std::vector<std::size_t> pizzaIds, drinkIds;
    std::size_t nextId = 1;
    // Each pass makes one category until the ids run out: 1 200 products give categories of 500,
    // 500 and 200. With a count of 0 no pass runs, and only categories.json is written, with an
    // empty list.
    for (std::size_t c = 0; nextId <= productCount; ++c) {
        const Kind& kind = Kinds[c % Kinds.size()];
        // The running number keeps the ids distinct when the kinds repeat: the seventh category is
        // pizzas-7.
        const std::string categoryId = std::string(kind.id) + "-" + std::to_string(c + 1);
        list.push_back({{"id", categoryId}, {"title", texts(categoryId, categoryId + " (fr)")}});
        Json products = Json::array();
        for (std::size_t i = 0; i < ProductsPerCategory && nextId <= productCount; ++i, ++nextId) {
            const std::string variantType = kind.variantType;
            if (variantType == "list_with_group_item") {
                products.push_back(menu(nextId));
                // Each menu adds two files: 10 000 products make 20 categories, 3 of them menus,
                // and thus 3 000 slot files. Menu ids go into neither id list, so no slot offers a
                // menu.
                for (const char* slot : {"pizzas", "drink"}) {
                    const std::string name = std::to_string(nextId) + "." + slot + ".json";
                    writeFile(dataFolder / name, menuSlot(slot, pizzaIds, drinkIds));
                    written.push_back(name);
                }
            } else if (std::string(kind.profile) == "pizza") {
                products.push_back(pizza(nextId));
                pizzaIds.push_back(nextId);
            } else {
                products.push_back(simple(nextId, kind));
                drinkIds.push_back(nextId);
            }
        }
        writeFile(dataFolder / (categoryId + ".json"), Json{{"profile", kind.profile},
                                                            {"variant_type", kind.variantType},
                                                            {"variant_list_display", kind.display},
                                                            {"products", products}});
        written.push_back(categoryId + ".json");
    }
    writeFile(dataFolder / "categories.json", Json{{"list", list}});
    written.push_back("categories.json");
    return written;
}

} // namespace velmora::bench
