// SPDX-License-Identifier: MIT
#include "app/orders/basket/BasketHandler.h"

#include "app/core/Enumerations.h"
#include "app/core/EventPayloads.h"
#include "engine/io/JsonFile.h"
#include "app/core/SettingsKeys.h"
#include "app/orders/order/OrderJson.h"

#include "tests/app/content/catalog/FixtureShop.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <fstream>

namespace velmora::app {
namespace {

using json = nlohmann::ordered_json;

// Builds product lines and feeds them to a basket handler that works on a temporary documents
// folder, then compares the list in memory with the JSON file it leaves on disk. Lines enter by a
// direct call, by an event on the bus, by loading the file or by merging a past order. A filled
// basket ends with a panel line, which is no product. The handler shares settings, properties and
// bus with the fixture, and its clock is the fixture's fixed moment, so ids and dates are
// predictable. The last test resolves menu groups against a loaded catalogue instead.
json entry(const std::string& id, double total, int qty = 1)
{
    // The unit price is derived from the total: a total of 30 with a quantity of 3 gives a price
    // of 10.
    return {{"type", "order"},   {"profile", "simple-product"}, {"product_id", id},
            {"title", "T" + id}, {"price", total / qty},        {"qty", qty},
            {"total", total}};
}

json panel()
{
    return {{"type", "panel"}};
}

// Reduces a basket to its order, which is what most tests compare. The closing line reads "panel",
// and a line without a product id reads as an empty string.
std::vector<std::string> ids(const std::vector<OrderLine>& basket)
{
    std::vector<std::string> out;
    for (const OrderLine& line : basket)
        out.push_back(line.isPanel() ? "panel" : line.productIdText().value_or(""));
    return out;
}

class BasketTest : public ::testing::Test {
protected:
    // Declaration order matters: docs is built from dir and data receives both docs and bus, so
    // these must come first. Destruction runs backwards, which ends the handler before the objects
    // it was given.
    QTemporaryDir dir;
    std::filesystem::path docs{dir.path().toStdString()};
    engine::EventBus bus;
    DataContext data{docs, {}, bus, [] {
                         return std::string("en");
                     }};
    Properties properties{{}, false, "http://service"};
    Catalog catalog;
    // 7 March 2024, 09:05. Single-digit month, day, hour and minute make missing leading zeros
    // visible in ids and file names.
    OrderMoment moment{2024, 3, 7, 9, 5};
    std::unique_ptr<BasketHandler> basket;

    // The settings are written before the handler exists. The shop code 42 reappears in the
    // basket's path and the account in the order id.
    void SetUp() override
    {
        data.setUserDefault(settingsKeys::currentPizzaKeyCode, "42");
        data.setUserDefault(settingsKeys::accountId, "Dupont75");
        basket = makeBasket();
    }
    // Also stands in for a restart: a second handler over the same data has the files and settings
    // of the first, but none of its memory. On assignment the new handler is built before the old
    // one is destroyed.
    std::unique_ptr<BasketHandler> makeBasket()
    {
        return std::make_unique<BasketHandler>(data, properties, catalog, bus, [this] { return moment; });
    }
    // Reads the file afresh at each call, so it shows what was saved and not what the handler
    // holds.
    json storedOrder() const { return engine::io::readJsonFile(basket->basketFile()).value; }
};

// A new product is placed directly before the last product, neither at the front nor at the end: C
// added to B, A gives B, C, A. The first product also brings the closing panel.
TEST_F(BasketTest, NewEntriesGoInFrontOfTheLastOrderEntry)
{
    basket->updateBasket(entry("A", 10), orderState::building, false);
    EXPECT_EQ(ids(basket->basket()), (std::vector<std::string>{"A", "panel"}));
    basket->updateBasket(entry("B", 4), orderState::building, false);
    EXPECT_EQ(ids(basket->basket()), (std::vector<std::string>{"B", "A", "panel"}));
    basket->updateBasket(entry("C", 1), orderState::building, false);
    EXPECT_EQ(ids(basket->basket()), (std::vector<std::string>{"B", "C", "A", "panel"}));
    EXPECT_EQ(basket->currentBasketState(), basketState::productAdded);
    EXPECT_EQ(storedOrder()["data"]["products"], orderJson::toJson(basket->basket()));
    // 10 + 4 + 1, the sum of the line totals.
    EXPECT_EQ(storedOrder()["data"]["total"], 15);
}

// Updating with a known product id overwrites the line where it stands: the quantity becomes 3,
// not 1 + 3. A line with the menu profile is inserted again even when its id is already there,
// since two menus of one id can hold different choices.
TEST_F(BasketTest, TheSameProductReplacesItsEntryInPlaceButMenusNeverMerge)
{
    basket->updateBasket(entry("A", 10), orderState::building, false);
    basket->updateBasket(entry("B", 4), orderState::building, false);
    basket->updateBasket(entry("A", 30, 3), orderState::building, false);
    EXPECT_EQ(ids(basket->basket()), (std::vector<std::string>{"B", "A", "panel"}));
    EXPECT_EQ(basket->basket()[1].entry()["qty"], 3);

    json menu = entry("M", 12);
    menu["profile"] = "menu";
    basket->updateBasket(menu, orderState::building, true);
    basket->updateBasket(menu, orderState::building, true);
    EXPECT_EQ(ids(basket->basket()), (std::vector<std::string>{"B", "M", "M", "A", "panel"}));
}

TEST_F(BasketTest, TheCatalogScreensEventAddsAnEntry)
{
    // The handler is not called directly here; the line reaches it through the bus it was
    // constructed with.
    events::dispatch(bus, events::OnUpdateBasket{entry("A", 10), orderState::building, false});
    EXPECT_EQ(ids(basket->basket()), (std::vector<std::string>{"A", "panel"}));
}

// Positions count from 1, so removing 1 from B, A takes B. When no product is left the panel goes
// too, and the saved record says there is no basket instead of keeping the old state.
TEST_F(BasketTest, RemovingTheLastProductEmptiesTheBasket)
{
    basket->updateBasket(entry("A", 10), orderState::building, false);
    basket->updateBasket(entry("B", 4), orderState::building, false);
    basket->removeBasket(1);
    EXPECT_EQ(ids(basket->basket()), (std::vector<std::string>{"A", "panel"}));
    basket->removeBasket(1);
    EXPECT_TRUE(basket->basket().empty());
    EXPECT_EQ(basket->currentBasketState(), basketState::noBasket);
    EXPECT_EQ(storedOrder()["data"]["state"], basketState::noBasket);
    EXPECT_TRUE(storedOrder()["data"]["products"].empty());
}

TEST_F(BasketTest, TheDeliverySurchargeIsInTheStoredTotal)
{
    // The first field switches the surcharge on and the second is its amount: 10 + 4.5 + 2.5 = 17.
    properties.DelvryArr = {"Yes", 2.5};
    basket->updateBasket(entry("A", 10), orderState::building, false);
    basket->updateBasket(entry("B", 4.5), orderState::building, false);
    EXPECT_DOUBLE_EQ(storedOrder()["data"]["total"].get<double>(), 17);
    // The amount stays at 2.5, so the flag alone brings the total down to 14.5. The stored total
    // follows with the next save, hence the explicit one.
    properties.DelvryArr = {"No", 2.5};
    basket->saveBasketToFIle(basket->basket(), orderState::building);
    EXPECT_DOUBLE_EQ(storedOrder()["data"]["total"].get<double>(), 14.5);
}

// One row of the table below: a moment and the three strings expected from it. The name becomes
// part of the test's name, so it must be unique and made of letters, digits or underscores.
struct MomentCase {
    const char* name;
    OrderMoment moment;
    const char* date;
    const char* hour;
    const char* historyDate;
};

class OrderMomentTest : public ::testing::TestWithParam<MomentCase> {};

TEST_P(OrderMomentTest, FormatsWithoutLeadingZerosExceptTheHistoryDate)
{
    const MomentCase& c = GetParam();
    EXPECT_EQ(orderDate(c.moment), c.date);
    EXPECT_EQ(orderHour(c.moment), c.hour);
    EXPECT_EQ(historyDate(c.moment), c.historyDate);
}

// Date and hour are joined without padding or separators. The second and third rows show the
// consequence: 11 January 01:15 and 1 November 11:05 both give 2024111 and 115, so neither string
// can be turned back into a moment. The padded history date keeps them apart.
INSTANTIATE_TEST_SUITE_P(
    Moments, OrderMomentTest,
    ::testing::Values(
        MomentCase{"SeventhOfMarch", {2024, 3, 7, 9, 5}, "202437", "95", "07 / 03 / 2024"},
        MomentCase{"EleventhOfJanuary", {2024, 1, 11, 1, 15}, "2024111", "115", "11 / 01 / 2024"},
        MomentCase{"FirstOfNovember", {2024, 11, 1, 11, 5}, "2024111", "115", "01 / 11 / 2024"}),
    [](const ::testing::TestParamInfo<MomentCase>& row) { return std::string(row.param.name); });

// Both names are built from account, date and hour; the file name also carries the event code, 101
// for a new order, after the account. Code that compares the two has to allow for the difference
// in case.
TEST_F(BasketTest, OrderIdKeepsTheAccountsCaseAndTheFileNameIsLowerCase)
{
    EXPECT_EQ(basket->getOrderId(), "Dupont75_202437_95");
    EXPECT_EQ(basket->getFileName(eventType::newOrder), "dupont75_101_202437_95.json");
}

TEST_F(BasketTest, TheBasketSurvivesARestart)
{
    basket->updateBasket(entry("A", 10), orderState::building, false);
    basket = makeBasket();
    // Construction does not read the file; the basket comes back with loadFromBasket.
    EXPECT_TRUE(basket->basket().empty());
    basket->loadFromBasket();
    EXPECT_EQ(ids(basket->basket()), (std::vector<std::string>{"A", "panel"}));
    EXPECT_EQ(basket->currentBasketState(), basketState::productAdded);
    EXPECT_EQ(basket->basketFile(), docs / "velmora/v1.0/pizza-shops/42/order/local-basket.json");
}

TEST_F(BasketTest, AnUndecodableBasketFileGivesAnEmptyBasketUntilTheNextSave)
{
    // Nothing has been saved yet, so the folder has to be created before the broken file can be
    // written.
    std::filesystem::create_directories(basket->orderFolder());
    // The stream is a temporary that closes at the end of this statement, so the cut-off JSON is
    // on disk before it is loaded.
    std::ofstream(basket->basketFile()) << "{\"data\": ";
    basket->loadFromBasket();
    EXPECT_TRUE(basket->basket().empty());
    // Loading leaves the unreadable file as it is; the next save replaces it.
    EXPECT_FALSE(engine::io::readJsonFile(basket->basketFile()).ok());
    basket->updateBasket(entry("A", 10), orderState::building, false);
    EXPECT_TRUE(engine::io::readJsonFile(basket->basketFile()).ok());
}

TEST_F(BasketTest, CleaningResetsTheRecordAndTheOrderStatus)
{
    data.setUserDefault(settingsKeys::orderStatus, eventType::orderAccepted);
    basket->updateBasket(entry("A", 10), orderState::building, false);
    // Gives the record an order to forget, so that the empty order id below is the work of
    // cleaning.
    basket->prepareNewOrder({.code = eventType::newOrder});
    basket->cleanBasket();
    EXPECT_TRUE(basket->basket().empty());
    EXPECT_EQ(storedOrder()["data"]["order_id"], "");
    EXPECT_EQ(storedOrder()["data"]["history_date"], "07 / 03 / 2024");
    EXPECT_EQ(data.settings().number(settingsKeys::orderStatus, -1), eventType::noOrder);
}

// Merging takes three steps in this order: the own basket is put aside, the past order is shown,
// and its lines are then added to the basket put aside. P1 goes in first and P2 then lands before
// it, by the same placing rule as for new products.
TEST_F(BasketTest, APastOrderMergesIntoTheOwnBasket)
{
    const std::vector<OrderLine> past{entry("P1", 10), entry("P2", 4), panel()};
    basket->putBasketAside();
    basket->showPastOrder(past);
    basket->addCurrentOrderToBasket();
    EXPECT_EQ(ids(*basket->tmpBaske()), (std::vector<std::string>{"P2", "P1", "panel"}));

    // A fresh handler drops the first merge from memory; as the file is not loaded, it starts
    // empty.
    basket = makeBasket();
    basket->updateBasket(entry("P1", 20, 2), orderState::building, false);
    basket->putBasketAside();
    basket->showPastOrder(past);
    basket->addCurrentOrderToBasket();
    const std::vector<OrderLine>& own = *basket->tmpBaske();
    EXPECT_EQ(ids(own), (std::vector<std::string>{"P2", "P1", "panel"}));
    // Merging adds up, unlike updateBasket, which replaces: quantity 2 + 1 = 3 and total 20 + 10 =
    // 30.
    EXPECT_EQ(own[1].entry()["qty"], 3);
    EXPECT_DOUBLE_EQ(*own[1].total(), 30);
}

// The menu stands in both baskets under one id. It has to end up as two lines of quantity 1,
// because adding the quantities would lose any difference between their choices.
TEST_F(BasketTest, APastMenuIsInsertedNextToTheSameMenuNeverMergedIntoIt)
{
    json menu = entry("M7", 12);
    menu["profile"] = "menu";
    basket->updateBasket(menu, orderState::building, true);
    basket->putBasketAside();
    basket->showPastOrder({menu, panel()});
    basket->addCurrentOrderToBasket();
    const std::vector<OrderLine>& own = *basket->tmpBaske();
    EXPECT_EQ(ids(own), (std::vector<std::string>{"M7", "M7", "panel"}));
    EXPECT_EQ(own[0].quantity(), 1);
    EXPECT_EQ(own[1].quantity(), 1);
}

TEST_F(BasketTest, SavesWhileABasketIsPutAsideReachIt)
{
    // Ordering a past order again: the merged basket is both the basket and the one put aside.
    basket->putBasketAside();
    basket->showPastOrder({entry("A", 10), panel()});
    basket->orderAgain();
    EXPECT_EQ(ids(basket->basket()), (std::vector<std::string>{"A", "panel"}));
    // The first argument is a position counted from 1, the second an amount to add: 1 + 2 gives
    // the 3 checked below, and the total follows to 30.
    ASSERT_TRUE(basket->changeQuantity(1, 2));
    ASSERT_TRUE(basket->tmpBaske());
    EXPECT_EQ((*basket->tmpBaske())[0].entry()["qty"], 3) << "the home page gives back the edited basket";
    EXPECT_DOUBLE_EQ(*(*basket->tmpBaske())[0].total(), 30);

    // Emptying the basket empties the one put aside as well, while the past order is kept
    // separately and can still be shown.
    basket->removeBasket(1);
    EXPECT_TRUE(basket->tmpBaske()->empty());
    basket->backToPastOrder();
    EXPECT_EQ(ids(basket->basket()), (std::vector<std::string>{"A", "panel"}))
        << "the past order shown again";
}

} // namespace
} // namespace velmora::app

namespace velmora::app {
namespace {

// Each reference is looked up in the catalogue and becomes a choice, in the order of the group and
// not of the ids: 31 comes before 30. A reference without a unit offers all variants of its
// product.
TEST(BasketMenuChoices, AGroupsReferencesBecomeItsChoicesInTheirOrder)
{
    test::FixtureShop shop;
    engine::EventBus bus;
    DataContext data{shop.documents(), {}, bus, [] {
                         return std::string("en");
                     }};
    Properties properties{{}, false, "http://service"};
    Catalog catalog;
    // The catalogue is loaded before the handler resolves any reference against it.
    catalog.CategoriesLoad(shop.paths(), "en");
    BasketHandler basket(data, properties, catalog, bus);

    const auto choices = basket.getProducts(
        json{{"data",
              {{"id", "drinks"}, {"products", json::parse(R"([{"id": 31}, {"id": 30, "unit": "can"}])")}}}});
    ASSERT_EQ(choices.size(), 2u);
    EXPECT_EQ(choices[0].categoryData->title, "Water");
    EXPECT_EQ(choices[0].products, json({{"id", 31}}));
    EXPECT_EQ(choices[0].selectedVariant.size(), catalog.product("31")->variants.size());
    EXPECT_EQ(choices[1].categoryData->title, "Lemonade");
    ASSERT_EQ(choices[1].selectedVariant.size(), 1u) << "a named unit picks that variant alone";
    EXPECT_EQ(choices[1].selectedVariant[0].id, "can");

    // Product 31 resolves above, yet a group with this id gives no choices at all.
    EXPECT_TRUE(
        basket.getProducts(json{{"data", {{"id", "nothing"}, {"products", json::array({{{"id", 31}}})}}}})
            .empty());
}

} // namespace
} // namespace velmora::app
