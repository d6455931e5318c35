// SPDX-License-Identifier: MIT
#include "tests/shop/ShopFixture.h"

#include <fstream>

namespace velmora::test {

void writeText(const std::filesystem::path& path, const std::string& text)
{
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

void writeShopFixture(const std::filesystem::path& root, const std::string& shopId)
{
    writeText(root / "shop.json", R"({"id": ")" + shopId + R"(", "codes": ["fixture"]})");
    writeText(root / "data/categories.json", R"({"list": [
        {"id": "pizzas", "title": {"en": "Pizzas", "fr": "Pizzas"}},
        {"id": "drinks", "title": {"en": "Drinks", "fr": "Boissons"}},
        {"id": "menus", "title": {"en": "Menus", "fr": "Menus"}}]})");
    writeText(root / "data/pizzas.json", R"({"profile": "pizza", "variant_type": "list_with_default_item",
        "products": [{"id": "margherita", "title": {"en": "Margherita"}, "price": 9,
                      "variants": [{"id": "m", "title": {"en": "Medium"}},
                                   {"id": "l", "title": {"en": "Large"}, "unit": {"en": "33 cm"}, "price": 12}],
                      "dough_variant": [{"id": "thin", "label": {"en": "Thin"}}],
                      "ingredients_addables": [{"name": {"en": "Olives"}, "price": 1}]}]})");
    writeText(root / "data/drinks.json", R"({"profile": "drink", "variant_type": "list",
        "variant_list_display": "2-column", "products": [{"id": 41, "title": {"en": "Water"}, "price": 2}]})");
    writeText(root / "data/menus.json", R"({"profile": "menu", "variant_type": "list_with_group_item",
        "products": [{"id": "duo", "title": {"en": "Duo"}, "price": 15, "group-items": ["main", "drink"]}]})");
    writeText(root / "data/duo.main.json", R"({"id": "pizzas", "title": {"en": "Pizza"},
        "categories": [{"id": "pizzas", "products": [{"id": "margherita", "unit": "m"}]}]})");
    writeText(root / "data/duo.drink.json", R"({"id": "drinks", "title": {"en": "Drink"},
        "categories": [{"id": "drinks", "products": [{"id": 41}]}]})");
    writeText(root / "data/dough-info.json", R"({"thin": {"en": "Thin", "fr": "Fine"}})");
    writeText(root / "data/delivery-area.json", R"({"list": [{"cp": "75001", "extraPrice": 0},
        {"cp": "75002", "extraPrice": 2}],
        "minimumOrderPrice": 15})");
    writeText(root / "data/pizza-info.html", "<p>Open every day</p>");
    writeText(root / "images/pizza-logo.png", std::string(300, 'l'));
    writeText(root / "images/products/product-margherita.png", std::string(500, 'm'));
    writeText(root / "images/.DS_Store", "finder noise");
    writeText(root / "hour_available.json", R"({"day_state": "on", "morning_service": [],
        "evening_service": [{"state": "on", "start": "19:00"}]})");
    writeText(root / "pizzeria_stripe.json", R"({"stripe_id": "acct_fixture", "subscription": "business"})");
    writeText(root / "pages/credits.html", "<p>credits</p>");
    writeText(root / "pages/ppdp.html", "<p>personal data</p>");
}

} // namespace velmora::test
