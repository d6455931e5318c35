// SPDX-License-Identifier: MIT
// The texts and hour periods the order screens compute.
#include "app/orders/order/OrderJson.h"
#include "app/orders/exchange/OrderHours.h"
#include "app/orders/exchange/HourPeriods.h"
#include "app/screens/order/OrderTexts.h"

#include <gtest/gtest.h>

namespace velmora::app {
namespace {

using json = nlohmann::ordered_json;

// Pins the texts that orderTexts makes from stored order data and the periods that hourPeriods
// offers from a shop's opening record. The orderTexts tests pass strings, numbers or JSON and
// compare the result letter by letter. The hourPeriods tests pass the current time as an argument,
// so their results do not depend on the clock of the machine. The tests share no state and can run
// in any order.
TEST(OrderTexts, PeriodTextTurnsWholeHoursAndColonsIntoH)
{
    const std::pair<const char*, const char*> rows[] = {
        {"19:00", "19h"}, {"19:30", "19h30"}, {"20:30", "20h30"}, {"19:00 - 19:15", "19h - 19h15"}, {"", ""}};
    for (const auto& [period, shown] : rows)
        EXPECT_EQ(orderTexts::periodText(period), shown) << period;
    // chosenPeriodText keeps the zero minutes that periodText drops: "19:00" gives "19h00" here
    // but "19h" in the rows above.
    EXPECT_EQ(orderTexts::chosenPeriodText("19:00 - 19:15"), "19h00 - 19h15");
}

TEST(OrderTexts, IngredientLinesSplitAtTheAddedIngredients)
{
    // The fragments already carry their own commas, so joining them adds no separator: "-olives"
    // and ", oignons" give "-olives, oignons". A lone "-olives" is expected in added, with removed
    // empty.
    struct Row {
        const char* name;
        json fragments;
        const char* removed;
        const char* added;
    } rows[] = {
        {"both",
         {"-olives", ", oignons", "-suppléments: chorizo"},
         "-olives, oignons",
         "-suppléments: chorizo"},
        {"added only", {"-suppléments: chorizo", ", miel"}, "", "-suppléments: chorizo, miel"},
        {"removed only", {"-olives"}, "", "-olives"},
        {"none", json::array(), "", ""},
    };
    for (const Row& row : rows) {
        const orderTexts::IngredientLines lines = orderTexts::ingredientLines(row.fragments);
        EXPECT_EQ(lines.removed, row.removed) << row.name;
        EXPECT_EQ(lines.added, row.added) << row.name;
    }
}

TEST(OrderTexts, IngredientChangesReadAsWordsNotAsTheStoredMarks)
{
    // The label brings its own trailing space. That is why "-suppléments: chorizo" and
    // "-suppléments:chorizo" must both come out as "Suppléments : chorizo".
    const orderTexts::IngredientWords french{"Suppléments : "};
    struct Row {
        const char* name;
        const char* stored;
        const char* shown;
    } rows[] = {
        {"removals", "-sans olives, sans oignons", "Sans olives, sans oignons"},
        {"supplements as orders store them", "-suppléments: chorizo, miel", "Suppléments : chorizo, miel"},
        {"supplements as the pizza screen joins them", "-suppléments:chorizo", "Suppléments : chorizo"},
        {"nothing", "", ""},
        {"any other text", "olives", "olives"},
    };
    for (const Row& row : rows)
        EXPECT_EQ(orderTexts::readableIngredients(row.stored, french), row.shown) << row.name;
    // Each fragment is turned into words by itself, and one space joins the results.
    EXPECT_EQ(orderTexts::ingredientText(json{"-sans olives", "-suppléments: chorizo"}, french),
              "Sans olives Suppléments : chorizo");
}

TEST(OrderTexts, MoneyAndAmountsAsTheShopGivesThem)
{
    EXPECT_EQ(orderTexts::moneyText(17), "17.00€");
    EXPECT_EQ(orderTexts::moneyText(14.5), "14.50€");
    // Unlike moneyText, amountAsGiven pads no decimals, and a JSON string comes out without its
    // quotes.
    EXPECT_EQ(orderTexts::amountAsGiven(json(15)), "15");
    EXPECT_EQ(orderTexts::amountAsGiven(json(2.5)), "2.5");
    EXPECT_EQ(orderTexts::amountAsGiven(json("3")), "3");
    // 10 + 4.5 = 14.5; the panel entry has no total and must add nothing.
    EXPECT_DOUBLE_EQ(orderTexts::basketTotal(orderJson::linesOf(json::parse(
                         R"([{"type":"order","total":10},{"type":"order","total":4.5},{"type":"panel"}])"))),
                     14.5);
}

TEST(HourPeriods, ASlotIsOfferedUntilTheMinuteItStarts)
{
    // The start minute itself no longer counts: 19:00 is ahead at 18:59 but not at 19:00. The row
    // at 9:05 fails if hours are compared as unpadded text, and a start that is not a time counts
    // as not ahead.
    struct Row {
        int hour;
        int minute;
        const char* start;
        bool ahead;
    } rows[] = {{18, 59, "19:00", true}, {19, 0, "19:00", false}, {19, 1, "19:00", false},
                {18, 0, "18:30", true},  {9, 5, "10:00", true},   {10, 0, "not a time", false}};
    for (const Row& row : rows)
        EXPECT_EQ(hourPeriods::startIsAhead(row.start, {2024, 3, 7, row.hour, row.minute}), row.ahead)
            << row.start << " at " << row.hour << ":" << row.minute;
}

TEST(HourPeriods, OffersTheOnSlotsAheadMorningThenEvening)
{
    const json day = json::parse(R"({"day_state": "on",
        "morning_service": [{"state": "on", "start": "11:30"}, {"state": "off", "start": "11:45"}],
        "evening_service": [{"state": "on", "start": "19:00"}, {"state": "on", "start": "19:30"}]})");
    const std::vector<HourPeriod> hours = makeOrderHours();
    // The slot at 11:45 is off and drops out, yet 11:45 still shows as the end of the 11:30
    // period.
    EXPECT_EQ(hourPeriods::offeredPeriods(day, hours, {2024, 3, 7, 10, 0}),
              (std::vector<std::string>{"11:30 - 11:45", "19:00 - 19:15", "19:30 - 19:45"}));
    // At 19:00 the morning is over and the 19:00 slot has just started, which leaves 19:30.
    EXPECT_EQ(hourPeriods::offeredPeriods(day, hours, {2024, 3, 7, 19, 0}),
              (std::vector<std::string>{"19:30 - 19:45"}));
    // A service that is a number instead of a list, beside a missing evening, gives no periods
    // rather than an error.
    EXPECT_TRUE(hourPeriods::offeredPeriods(json::parse(R"({"day_state": "on", "morning_service": 3})"),
                                            hours, {2024, 3, 7, 10, 0})
                    .empty());
}

TEST(HourPeriods, TodaysEntryOfAWeekFileElseTheWholeFile)
{
    // 7 March 2024 was a Thursday; the lower-case English name is the key used in a week file.
    EXPECT_EQ(hourPeriods::weekdayOf({2024, 3, 7, 12, 0}), "thursday");
    const json week = json::parse(R"({"thursday": {"day_state": "on"}, "friday": {"day_state": "off"}})");
    EXPECT_EQ(hourPeriods::dayRecordOf(week, "friday")["day_state"], "off");
    const json single = json::parse(R"({"day_state": "on"})");
    // No "monday" key means that the file itself is the day's record, so it comes back unchanged.
    EXPECT_EQ(hourPeriods::dayRecordOf(single, "monday"), single);
}

} // namespace
} // namespace velmora::app
