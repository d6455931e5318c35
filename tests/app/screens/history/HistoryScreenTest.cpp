// SPDX-License-Identifier: MIT
// The history list and the way into a past order and back, by touch on the demo shop.
#include "app/core/Enumerations.h"
#include "app/core/EventPayloads.h"
#include "app/core/SettingsKeys.h"
#include "app/core/AppContext.h"
#include "app/orders/OrdersContext.h"
#include "app/screens/SceneNames.h"
#include "app/screens/history/HistoryScene.h"
#include "app/screens/home/HomePage.h"
#include "engine/io/JsonFile.h"
#include "engine/widgets/TableView.h"
#include "tests/app/orders/OrderEdit.h"
#include "tests/app/screens/home/ShopScreens.h"

#include <gtest/gtest.h>

namespace velmora::test {
namespace {

namespace names = app::sceneNames;
using json = nlohmann::ordered_json;

// Checks the history list, the read-only view of a past order and ordering again from it. Past
// orders are written as JSON to the history file before the list is opened, and the screens are
// then walked by touch from the home page. Two baskets are at play: while a past order is shown,
// the own basket is set aside in tmpBaske, and it has to be back in place on the home page. The
// tests therefore compare the basket in memory, tmpBaske and the basket file.
json product(const std::string& id, double total)
{
    return {{"type", "order"},  {"profile", "simple-product"},
            {"product_id", id}, {"title", "T" + id},
            {"price", total},   {"qty", 1},
            {"total", total}};
}

// A menu differs from product() by its profile, which add() turns into the event's menu flag, and
// by its detailItems list, left empty here.
json menu(const std::string& id, double total)
{
    return {{"type", "order"}, {"profile", "menu"}, {"product_id", id}, {"title", "T" + id},
            {"price", total},  {"qty", 1},          {"total", total},   {"detailItems", json::array()}};
}

// It has a type and no product fields, so code walking a past order's products cannot count on
// product_id or qty being there.
json panel()
{
    return {{"type", "panel"}};
}

// The total is taken as JSON so that a test can store 23.5 or a whole number such as 9. The order
// id is fixed, so orders in one list share it and differ by position and content.
json pastOrder(const std::string& date, const json& total, json products)
{
    return {{"adressee_id", "demo"},
            {"data",
             {{"order_id", "zu_vava29_202437_1930"},
              {"history_date", date},
              {"total", total},
              {"products", std::move(products)}}}};
}

class HistoryScreenTest : public ShopScreens {
protected:
    // The folder may not exist yet, so it is made first; the write returns an error value on
    // failure, so an empty result is success.
    void writeHistory(const json& list)
    {
        const std::filesystem::path file = app().orders().history().historyFile();
        std::filesystem::create_directories(file.parent_path());
        ASSERT_FALSE(engine::io::writeJsonFile(file, {{"list", list}}, -1).has_value());
    }
    // The home page has to be current. The 20 ms beyond the slide time let the slide finish before
    // the scene is checked.
    void openHistory()
    {
        tap("homeHistoryButton");
        advance(app::Properties::slideScreenTime + 20);
        ASSERT_EQ(current(), names::historyScene);
    }
    // Needs the history scene to exist, so call it after openHistory().
    app::HistoryScene& history()
    {
        return *dynamic_cast<app::HistoryScene*>(scenes().scene(names::historyScene));
    }
    json basket() { return linesJson(app().orders().basketHandler().basket()); }
    std::string text(const char* key) { return app().context().dataContext().getText(key); }
    // Reads the file afresh on each call, so a test can tell what was saved from what is only in
    // memory.
    json storedProducts()
    {
        return engine::io::readJsonFile(app().orders().basketHandler().basketFile())
            .value["data"]["products"];
    }
    // An entry without a profile falls back to the empty string and so counts as no menu.
    void add(const json& entry)
    {
        app::events::dispatch(engine().events(),
                              app::events::OnUpdateBasket{entry, app::orderState::building,
                                                          entry.value("profile", "") == "menu"});
    }
    void back()
    {
        tap("backButton");
        advance(app::Properties::slideScreenTime + 20);
    }
};

TEST_F(HistoryScreenTest, RowsShowTheSendingDateAndTheTotalWithBlanksAroundTheEuroSign)
{
    writeHistory(json::array({pastOrder("07 / 03 / 2024", 23.5, json::array({product("11", 23.5)})),
                              pastOrder("08 / 03 / 2024", 9, json::array())}));
    openHistory();
    EXPECT_EQ(history().table()->numRows(), 2u);
    EXPECT_EQ(textOf("historyDate1"), "07 / 03 / 2024");
    EXPECT_EQ(textOf("historyTotal1"), "23.50 € ");
    EXPECT_EQ(textOf("historyDate2"), "08 / 03 / 2024") << "in file order";
    EXPECT_EQ(textOf("historyTotal2"), "9.00 € ");
}

TEST_F(HistoryScreenTest, RowsSayWhatTheShopAnsweredHowTheOrderIsFetchedAndItsPeriod)
{
    // The order comes in by value, so each row gets its own changed copy. The answer code and the
    // mode go at the top level, the period inside data; a null mode leaves delivery_type out
    // altogether.
    const auto sent = [](json order, const json& lastMessage, const char* mode, const char* period) {
        order["event_type"] = lastMessage;
        if (mode)
            order["delivery_type"] = mode;
        order["data"]["delivery_hour"] = period;
        return order;
    };
    const json row = pastOrder("07 / 03 / 2024", 23.5, json::array({product("11", 23.5), panel()}));
    // The expected way is the mode's text, then the period with full hours shortened: 19:00 -
    // 19:15 reads 19h - 19h15. With no mode the period stands alone.
    struct Row {
        const char* name;
        json order;
        std::string status;
        std::string way;
    } rows[] = {
        {"accepted, to take away", sent(row, 101, "take", "19:00 - 19:15"), text("historyAccepted"),
         text("takeAwayText") + " · 19h - 19h15"},
        {"confirmed at the time the shop proposed, delivered", sent(row, 112, "deliver", "20:30 - 20:45"),
         text("historyConfirmed"), text("Dlvry") + " · 20h30 - 20h45"},
        {"a code stored as text, no mode", sent(row, "112", nullptr, "20:30"), text("historyConfirmed"),
         "20h30"},
    };
    json list = json::array();
    for (const Row& r : rows)
        list.push_back(r.order);
    writeHistory(list);
    openHistory();
    for (std::size_t i = 0; i < std::size(rows); ++i) {
        SCOPED_TRACE(rows[i].name);
        const std::string n = std::to_string(i + 1);
        EXPECT_EQ(textOf("historyStatus" + n), rows[i].status);
        EXPECT_EQ(textOf("historyWay" + n), rows[i].way);
    }
    tap("historyRow1");
    advance(app::Properties::slideScreenTime + 20);
    EXPECT_EQ(textOf("newOrderButtonLabel"), text("orderAgainText")) << "the button says what it does";
}

TEST_F(HistoryScreenTest, NoHistoryFileGivesAnEmptyList)
{
    openHistory();
    EXPECT_EQ(history().table()->numRows(), 0u);
    tap("backButton");
    advance(app::Properties::slideScreenTime + 20);
    EXPECT_EQ(current(), app::HomePage::Name);
}

TEST_F(HistoryScreenTest, APastOrderIsShownReadOnlyAndGoingBackTwiceGivesTheOwnBasketBack)
{
    addEntry("11");
    addEntry("21");
    const json own = basket();
    writeHistory(
        json::array({pastOrder("07 / 03 / 2024", 23.5, json::array({product("31", 23.5), panel()}))}));
    openHistory();

    // Both taps land before the clock moves and must open the order once, so that a single back
    // returns to the list.
    tap("historyRow1");
    tap("historyRow1");
    advance(app::Properties::slideScreenTime + 20);
    ASSERT_EQ(current(), names::orderSceneHistory);
    // rfind at position 0 tests for a prefix, so whatever follows the product's title in the row
    // does not matter.
    EXPECT_EQ(textOf("orderRowTitle1").rfind("T31", 0), 0u);
    EXPECT_TRUE(shows("newOrderButton"));
    EXPECT_FALSE(shows("orderRowIncrement1")) << "read-only";

    back();
    ASSERT_EQ(current(), names::historyScene);
    back();
    ASSERT_EQ(current(), app::HomePage::Name);
    EXPECT_EQ(basket(), own);
    EXPECT_FALSE(app().orders().basketHandler().tmpBaske());
    EXPECT_EQ(storedProducts(), own) << "viewing wrote nothing over the basket file";
}

TEST_F(HistoryScreenTest, OrderingAgainInsertsMenusAndKeepsEditsMadeAfterIt)
{
    add(product("11", 2.5));
    add(menu("M", 12));
    writeHistory(json::array(
        {pastOrder("07 / 03 / 2024", 16.5, json::array({product("31", 4.5), menu("M", 12), panel()}))}));
    openHistory();
    tap("historyRow1");
    advance(app::Properties::slideScreenTime + 20);
    ASSERT_EQ(current(), names::orderSceneHistory);

    tap("newOrderButton");
    advance(app::Properties::slideScreenTime + 20);
    ASSERT_EQ(current(), names::orderScene);
    // Two own lines and two from the past order are among the five; the menus, though alike, stay
    // apart at index 0 and 2 instead of becoming one entry of quantity 2.
    ASSERT_EQ(basket().size(), 5u) << basket().dump();
    EXPECT_EQ(basket()[0]["product_id"], "M");
    EXPECT_EQ(basket()[0]["qty"], 1) << "the past menu is its own entry";
    EXPECT_EQ(basket()[2]["product_id"], "M");
    EXPECT_EQ(basket()[2]["qty"], 1);

    // Row 2 is index 1, product 31, whose quantity goes from 1 to 2; the way home must keep that
    // edit instead of restoring the basket from before the view.
    tap("orderRowIncrement2");
    ASSERT_EQ(basket()[1]["qty"], 2);
    back();
    ASSERT_EQ(current(), names::orderSceneHistory);
    EXPECT_EQ(textOf("orderRowTitle1").rfind("T31", 0), 0u) << "the past order shows its own products again";
    back();
    back();
    ASSERT_EQ(current(), app::HomePage::Name);
    ASSERT_EQ(basket().size(), 5u);
    EXPECT_EQ(basket()[1]["product_id"], "31");
    EXPECT_EQ(basket()[1]["qty"], 2) << "the home page gave back the edited basket";
    EXPECT_EQ(storedProducts(), basket());
}

TEST_F(HistoryScreenTest, OrderingAgainWhileAnOrderIsOpenIsRefusedAndChangesNothing)
{
    addEntry("11");
    const json own = basket();
    app().context().dataContext().setUserDefault(app::settingsKeys::orderStatus, app::eventType::newOrder);
    writeHistory(json::array({pastOrder("07 / 03 / 2024", 4.5, json::array({product("31", 4.5), panel()}))}));
    openHistory();
    tap("historyRow1");
    advance(app::Properties::slideScreenTime + 20);
    ASSERT_EQ(current(), names::orderSceneHistory);

    tap("newOrderButton");
    advance(20);
    EXPECT_EQ(textOf("errorDialogMessage"), app().context().dataContext().getText("otherOrderProcessed"));
    EXPECT_EQ(current(), names::orderSceneHistory);
    // The past order is still on screen, so the own basket is looked for in tmpBaske, where it
    // must be unchanged; the file must hold the same lines.
    EXPECT_EQ(linesJson(*app().orders().basketHandler().tmpBaske()), own);
    EXPECT_EQ(storedProducts(), own);
}

} // namespace
} // namespace velmora::test
