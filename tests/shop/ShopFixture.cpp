// SPDX-License-Identifier: MIT
#include "tests/shop/ShopFixture.h"

#include <fstream>

namespace velmora::test {

// A new order of the fixture shop's products as the app sends it: two large margheritas with olives
// (13 € each), the duo menu (15 €), delivery to 75002 with its 2 € surcharge.
nlohmann::ordered_json fixtureOrder(const std::string& token, const std::string& orderId)
{
    // The token and order id are spliced into the text unescaped, so neither may contain a quote
    // or a backslash. The lines add up to the shop's own total: 2 × 13 + 15 = 41, plus 2 for
    // delivery, gives 43. "margherita2" is the product id followed by the place of the size,
    // counted from 1: Large at 12, plus olives at 1, makes 13.
    return nlohmann::ordered_json::parse(
        R"({"event_type": 101, "sender_id": "dupont75", "adressee_id": "1002",
        "push_token": "player-1", "push_os": "android", "pay_token_id": ")" +
        token + R"(", "shop_Accnt_id": "acct_someone_else", "shop_Sub_Flag": "standard",
        "delivery_type": "deliver",
        "data": {"order_id": ")" +
        orderId + R"(", "account_id": "", "date": "202437", "hour": "95", "state": 3,
          "delivery_hour": "19:30", "total": 43,
          "products": [
            {"type": "order", "profile": "pizza", "product_id": "margherita2", "title": "Margherita",
             "subtitle": "", "variantLabel": "Large", "unit": "33 cm", "price": 13, "qty": 2, "total": 26,
             "dough": "Thin", "removed_components": ["-basil", "-suppléments: olives"]},
            {"type": "order", "profile": "menu", "product_id": "duo", "title": "Duo", "price": 15, "qty": 1,
             "total": 15, "detailItems": [
              {"name": "Margherita", "price": 9, "id": "margherita", "type": "Pizza", "unit": "unit",
               "specialAdd": " - Thin", "removed_components": [], "dough": "Thin", "variantId": "m"},
              {"name": "Water", "price": 2, "id": "41", "type": "Drink", "unit": "", "specialAdd": "",
               "variantId": ""}]},
            {"type": "panel"}],
          "history_date": "07 / 03 / 2024"}})");
}

// Carries the order id but no products or total, so whoever shows or charges an acceptance has to
// find them in the order sent before it.
nlohmann::ordered_json fixtureAcceptance(const std::string& orderId)
{
    // The doubled braces around order_id make an object with one member; single braces would make
    // an array of two strings.
    return {{"event_type", 112},        {"sender_id", "dupont75"}, {"adressee_id", "1002"},
            {"push_token", "player-1"}, {"push_os", "android"},    {"data", {{"order_id", orderId}}}};
}

// Replaces the whole file if it exists, so a test can write the same path again with other
// content.
void writeText(const std::filesystem::path& path, const std::string& text)
{
    // An output stream does not create folders, and the fixture's paths go up to two levels below
    // its root.
    std::filesystem::create_directories(path.parent_path());
    // The stream is a temporary, closed at the end of this statement, so the text can be read back
    // as soon as the call returns. Binary mode keeps line ends as given.
    std::ofstream(path, std::ios::binary) << text;
}

void writeShopFixture(const std::filesystem::path& root, const std::string& shopId)
{
    writeText(root / "shop.json", R"({"id": ")" + shopId + R"(", "codes": ["fixture"]})");
    writeText(root / "data/categories.json", R"({"list": [
        {"id": "pizzas", "title": {"en": "Pizzas", "fr": "Pizzas"}},
        {"id": "drinks", "title": {"en": "Drinks", "fr": "Boissons"}},
        {"id": "menus", "title": {"en": "Menus", "fr": "Menus"}}]})");
    // Medium has no price here, and the duo's margherita in fixtureOrder, of variant "m", carries
    // the product's 9.
    writeText(root / "data/pizzas.json", R"({"profile": "pizza", "variant_type": "list_with_default_item",
        "products": [{"id": "margherita", "title": {"en": "Margherita"}, "price": 9,
                      "variants": [{"id": "m", "title": {"en": "Medium"}},
                                   {"id": "l", "title": {"en": "Large"}, "unit": {"en": "33 cm"}, "price": 12}],
                      "dough_variant": [{"id": "thin", "label": {"en": "Thin"}}],
                      "ingredients_addables": [{"name": {"en": "Olives"}, "price": 1}]}]})");
    // The id is a number here and the text "41" in fixtureOrder.
    writeText(root / "data/drinks.json", R"({"profile": "drink", "variant_type": "list",
        "variant_list_display": "2-column", "products": [{"id": 41, "title": {"en": "Water"}, "price": 2}]})");
    // Each group item has its own file, named after the menu and the slot: duo.main.json and
    // duo.drink.json.
    writeText(root / "data/menus.json", R"({"profile": "menu", "variant_type": "list_with_group_item",
        "products": [{"id": "duo", "title": {"en": "Duo"}, "price": 15, "group-items": ["main", "drink"]}]})");
    writeText(root / "data/duo.main.json", R"({"id": "pizzas", "title": {"en": "Pizza"},
        "categories": [{"id": "pizzas", "products": [{"id": "margherita", "unit": "m"}]}]})");
    writeText(root / "data/duo.drink.json", R"({"id": "drinks", "title": {"en": "Drink"},
        "categories": [{"id": "drinks", "products": [{"id": 41}]}]})");
    writeText(root / "data/dough-info.json", R"({"thin": {"en": "Thin", "fr": "Fine"}})");
    // The fixture order's products come to 41, well above this minimum of 15.
    writeText(root / "data/delivery-area.json", R"({"list": [{"cp": "75001", "extraPrice": 0},
        {"cp": "75002", "extraPrice": 2}],
        "minimumOrderPrice": 15})");
    writeText(root / "data/pizza-info.html", "<p>Open every day</p>");
    // Filler bytes stand in for the pictures, with a different length and letter for each.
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
