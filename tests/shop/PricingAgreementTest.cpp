// SPDX-License-Identifier: MIT
// The app's basket total and the shop's console agree on the demo shop's orders: the lines are
// composed as the app's screens compose them, totalled as the basket does, then priced by the console.
#include "app/orders/order/OrderJson.h"
#include "app/content/catalog/Catalog.h"
#include "app/orders/account/MyAccountData.h"
#include "app/orders/basket/BasketHandler.h"
#include "app/orders/pricing/DeliveryArea.h"
#include "app/orders/pricing/PriceRules.h"
#include "app/screens/compose/BasketLines.h"
#include "app/content/catalog/MenuRecord.h"
#include "app/screens/compose/PizzaComposition.h"
#include "engine/io/JsonFile.h"
#include "shop/orders/ShopPrices.h"
#include "tests/support/TestPaths.h"

#include <gtest/gtest.h>

#include <functional>

using namespace velmora;
using Json = nlohmann::ordered_json;

namespace {

// Prices a table of baskets twice and expects one answer. Each row's lines are built from a
// catalog loaded in the row's language, totalled by BasketHandler with any delivery surcharge,
// then wrapped in an order message that ShopPrices checks. The hand-written total anchors the
// app's figure, and the app's figure is in turn what the shop is asked to confirm. Shop prices and
// the delivery area are loaded once, before the rows.
const std::filesystem::path DemoShop = test::sourceDir() / "demo/shops/card";
const std::filesystem::path DemoData = test::sourceDir() / "demo/catalog/data";

app::Catalog catalogIn(const std::string& language)
{
    app::Catalog catalog;
    const app::CatalogLoadReport report =
        catalog.CategoriesLoad("1002", language, [](const std::string& name, std::string& problem) {
            return engine::io::readJsonObject(DemoData / name, problem);
        });
    // EXPECT rather than ASSERT, because a fatal assertion needs a void function; after an
    // incomplete load the failure is recorded and the catalog is still returned.
    EXPECT_TRUE(report.isComplete()) << report.text();
    return catalog;
}

// Use the returned reference only while the catalog lives, since the local pointer is gone at
// return. An unknown id throws, which fails the test with the id in the message.
const app::Product& productOf(const app::Catalog& catalog, const std::string& id)
{
    const app::ProductPtr product = catalog.product(id);
    if (!product)
        throw std::runtime_error("no product " + id + " in the demo catalog");
    return *product;
}

// The pizza screen's line: a size and a dough by position, supplements by name, a quantity.
Json pizza(const app::Catalog& catalog, const std::string& id, std::size_t size, std::size_t dough,
           const std::vector<std::string>& supplements, int quantity)
{
    const app::ProductPtr product = catalog.product(id);
    app::PizzaComposition composition(product);
    composition.setSizePosition(size);
    composition.setDoughPosition(dough);
    // As the add-ingredients dialog hands them back: the names and their price.
    composition.setAdded(supplements,
                         *app::pricing::supplementsPrice(product->ingredients_addables, supplements));
    composition.setQuantity(quantity);
    // A product without a subtitle contributes an empty text to its line.
    return composition.line(product->subtitle.value_or(""));
}

// The lunch menu, its pizza slot filled by the pizza screen and its drink slot by the product list.
Json lunch(const app::Catalog& catalog, const std::string& language,
           const std::vector<std::string>& supplements)
{
    // The record is filled in place: both slots must be selected before menuLine turns it into a
    // basket line.
    Json record = app::menuRecord::of(productOf(catalog, "lunch"));
    const app::ProductPtr margherita = catalog.product("margherita");
    // No size or dough position is set here, so the menu pizza takes whatever a new composition
    // starts with.
    app::PizzaComposition composition(margherita);
    // The price given is 0 and pizzaChoice receives no price at all, so a supplement inside the
    // menu adds nothing: the lunch with ham is still expected at 14.9.
    composition.setAdded(supplements, 0);
    app::menuRecord::select(record, 1,
                            app::menuRecord::pizzaChoice(*margherita, composition.size(), composition.dough(),
                                                         composition.components()));
    const app::Product& cola = productOf(catalog, "cola");
    app::menuRecord::select(
        record, 2,
        app::menuRecord::productChoice(cola, Json{{"id", "cola"}, {"unit", "33cl"}}, cola.variants.front()));
    return app::menuRecord::menuLine(record, language, "unit");
}

TEST(PricingAgreement, TheAppsBasketTotalIsTheShopsPriceForTheDemoShop)
{
    using Basket = std::function<Json(const app::Catalog&, const std::string& language)>;
    // A row holds a function, not a finished basket, because its lines can be composed only once
    // the catalog for its language is loaded.
    const struct {
        const char* name;
        const char* language;
        Basket basket;
        const char* postalCode; ///< delivered there, or taken away
        double total;
    } rows[] = {
        {"ThreeBottlesOfCola", "en",
         [](const app::Catalog& c, const std::string&) {
             // The last argument is the quantity: 3 bottles at 4.5 make 13.5.
             return Json::array({app::basketLines::simpleProductLine(productOf(c, "cola"), 2, "", 3)});
         },
         nullptr, 13.5},
        {"GarlicBreadWithoutVariants", "en",
         [](const app::Catalog& c, const std::string&) {
             return Json::array(
                 {app::basketLines::simpleProductLine(productOf(c, "garlic-bread"), 1, "", 2)});
         },
         nullptr, 9},
        {"TwoSmallGlutenFreeReginasWithTwoSupplements", "en",
         [](const app::Catalog& c, const std::string&) {
             // Supplements count once per pizza, so 30 is 2 pizzas at 15 with both supplements
             // included.
             return Json::array({pizza(c, "regina", 1, 4, {"Extra mozzarella", "Black olives"}, 2)});
         },
         nullptr, 30},
        {"TheSamePizzaInFrench", "fr",
         [](const app::Catalog& c, const std::string&) {
             // Size, dough and quantity match the English row; just the supplement names differ,
             // so an equal total shows that they are priced by their names in the loaded language.
             return Json::array({pizza(c, "regina", 1, 4, {"Mozzarella en plus", "Olives noires"}, 2)});
         },
         nullptr, 30},
        {"ALunchMenuWhoseSupplementsAreFree", "en",
         [](const app::Catalog& c, const std::string& language) {
             return Json::array({lunch(c, language, {"Ham"})});
         },
         nullptr, 14.9},
        {"TheRoadTestsOrderDeliveredTo69006", "en",
         [](const app::Catalog& c, const std::string& language) {
             // With the lunch at 14.9, the other 26.5 covers the two pizzas and the delivery.
             return Json::array({lunch(c, language, {}), pizza(c, "regina", 1, 1, {"Extra mozzarella"}, 2)});
         },
         "69006", 41.4},
        {"EverythingDeliveredToVilleurbanne", "fr",
         [](const app::Catalog& c, const std::string& language) {
             // The expected total stays written as a sum, 49.9 in all, so that a mismatch can be
             // traced to a part: 13.5 is the cola of the first row and 14.9 the lunch.
             return Json::array({app::basketLines::simpleProductLine(productOf(c, "cola"), 2, "", 3),
                                 pizza(c, "regina", 3, 3, {"Jambon"}, 1), lunch(c, language, {})});
         },
         "69100", 13.5 + 15.5 + 1 + 1.5 + 14.9 + 3.5},
    };

    const auto folder = shop::loadShopFolder(DemoShop);
    ASSERT_TRUE(folder.ok()) << folder.error;
    std::string error;
    const std::optional<shop::ShopPrices> prices = shop::ShopPrices::load(*folder.folder, error);
    ASSERT_TRUE(prices) << error;
    const std::optional<app::DeliveryArea> area =
        app::deliveryAreaOf(engine::io::readJsonFile(DemoData / "delivery-area.json").value);
    // Fatal, because the rows with a postal code dereference the area.
    ASSERT_TRUE(area);

    for (const auto& row : rows) {
        const app::Catalog catalog = catalogIn(row.language);
        Json basket = row.basket(catalog, row.language);
        // A line with a type and no price joins every basket; the expected totals include nothing
        // for it, so both sides have to pass over it.
        basket.push_back({{"type", "panel"}});
        // Left as constructed, this stands for an order taken away, with no surcharge in the
        // expected total.
        app::DeliveryCharge delivery;
        if (row.postalCode) {
            const app::DeliveryAreaMatch match = app::deliveryAreaMatch(area->locations, row.postalCode);
            ASSERT_TRUE(match.inArea) << row.name;
            delivery = {"Yes", app::pricing::deliverySurcharge(match.extraPrice)};
        }
        const double appTotal = app::BasketHandler::totalToPay(app::orderJson::linesOf(basket), delivery);
        // Compared in cents, as sums of doubles such as 14.9 + 3.5 need not be bit-equal to the
        // same amount reached in another order.
        EXPECT_EQ(shop::centsOf(appTotal), shop::centsOf(row.total)) << row.name;

        // The message carries the app's own total rather than the row's, so the shop judges what
        // the app would send. The basket goes in whole, panel line included.
        const Json message = {
            {"event_type", 101},
            {"sender_id", "dupont75"},
            {"adressee_id", "1002"},
            {"delivery_type", row.postalCode ? "deliver" : "take"},
            {"data", {{"order_id", "dupont75_202437_95"}, {"total", appTotal}, {"products", basket}}}};
        // The file name repeats the sender, the event type and the end of the order id; keep it in
        // step with the message above.
        const shop::OrderMessageResult parsed =
            shop::parseOrderMessage("dupont75_101_202437_95.json", message.dump());
        ASSERT_TRUE(parsed.message) << row.name << ": " << parsed.error;
        const shop::PriceCheck check = prices->check(*parsed.message);
        EXPECT_FALSE(check.held()) << row.name << ": " << check.reasonText();
        // Checked besides held(), so that the shop's figure itself must equal the app's, here
        // without rounding to cents.
        EXPECT_EQ(check.shopTotal, appTotal) << row.name;
    }
}

} // namespace
