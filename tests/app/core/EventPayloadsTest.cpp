// SPDX-License-Identifier: MIT
#include "app/core/EventPayloads.h"

#include "app/core/Enumerations.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

#include <limits>
#include <set>
#include <string>

namespace velmora::app {
namespace {

using engine::Record;

// Guards the agreement between those who dispatch events and those who listen: the names, the
// payload structs and the records they travel in. toRecord turns a payload into a record, the bus
// carries it under its event name, and fromRecord reads it back or returns nothing and logs why.
// The tests go from the names through round trips to refused records, and end with listeners on a
// live bus, where a refused record does not reach the handler.
TEST(Events, NamesAreTheLiteralsListenersMatch)
{
    // The shop's side and older builds match these letter for letter, trailing blank included.
    const struct {
        const char* constant;
        // Spelled out a second time, so a constant that is changed fails here instead of silently
        // parting from its listeners.
        const char* literal;
    } names[] = {
        {events::networkStatusChanged, "networkStatusChanged"},
        {events::showPlaceCodeDialog, "eventTypeShowPlaceCodeDialog"},
        {events::goToHomePage, "eventTypeGoToHomePage"},
        {events::onLoadData, "eventTypeOnLoadData"},
        {events::showWaitingDialog, "eventTypeShowWaitingDialog"},
        {events::hideWaitingDialog, "eventTypeHideWaitingDialog"},
        {events::hideAllDialogs, "eventTypeHideAllDialogs"},
        {events::openMenu, "eventTypeOpenMenu"},
        {events::menuOpened, "eventTypeMenuOpened"},
        {events::closeMenu, "eventTypeCloseMenu"},
        {events::onRowInMenuClicked, "eventTypeOnRowInMenuClicked"},
        {events::goToInfoPage, "eventTypeGoToInfoPage"},
        {events::onUpdateBasket, "eventTypeOnUpdateBasket"},
        {events::orderChangeScene, "eventTypeOrderChangeScene"},
        {events::confirmOrderChangeScene, "eventTypeConfirmOrderChangeScene"},
        {events::goToAccountScreen, "eventTypeGoToAccountScreen"},
        {events::onApplicacionSuspend, "eventTypeOnApplicacionSuspend"},
        {events::blockMyOrderAfterBasketClean, "blockMyOrderAfterBasketClean "},
        {events::activateSlideButton, "eventTypeActivateSlideButton"},
        {events::showProgressPopup, "eventShowProgressPopup"},
        {events::progressPopupStepUp, "eventProgressPopupStepUp"},
        {events::progressPopupProgressUp, "eventProgressPopupProgressUp"},
        {events::removeProgressPopup, "eventRemoveProgressPopup"},
        {events::showLoadingPopup, "eventShowLoadingPopup"},
        {events::removeLoadingPopup, "eventRemoveLoadingPopup"},
    };
    // Catches two constants that share one text, which would make listeners of one event hear the
    // other.
    std::set<std::string> distinct;
    for (const auto& n : names) {
        // Compares the characters; a plain == on these pointers would compare addresses.
        EXPECT_STREQ(n.constant, n.literal);
        distinct.insert(n.constant);
    }
    EXPECT_EQ(distinct.size(), std::size(names));
}

// Dispatching or listening by payload type takes the name from the type, so a wrong pairing here
// would send an event to another event's listeners.
TEST(EventPayloads, EachPayloadTravelsUnderItsOwnName)
{
    EXPECT_STREQ(events::NetworkStatusChanged::eventName, events::networkStatusChanged);
    EXPECT_STREQ(events::ShowWaitingDialog::eventName, events::showWaitingDialog);
    EXPECT_STREQ(events::OpenMenu::eventName, events::openMenu);
    EXPECT_STREQ(events::CloseMenu::eventName, events::closeMenu);
    EXPECT_STREQ(events::OnRowInMenuClicked::eventName, events::onRowInMenuClicked);
    EXPECT_STREQ(events::OnUpdateBasket::eventName, events::onUpdateBasket);
    EXPECT_STREQ(events::OrderChangeScene::eventName, events::orderChangeScene);
    EXPECT_STREQ(events::ConfirmOrderChangeScene::eventName, events::confirmOrderChangeScene);
    EXPECT_STREQ(events::ActivateSlideButton::eventName, events::activateSlideButton);
    EXPECT_STREQ(events::ShowProgressPopup::eventName, events::showProgressPopup);
    EXPECT_STREQ(events::ProgressPopupStepUp::eventName, events::progressPopupStepUp);
    EXPECT_STREQ(events::ProgressPopupProgressUp::eventName, events::progressPopupProgressUp);
    EXPECT_STREQ(events::ShowLoadingPopup::eventName, events::showLoadingPopup);
}

TEST(EventPayloads, BasketEntryRoundTripsAndMenuTravelsOnlyWhenSet)
{
    events::OnUpdateBasket line{.basket = {{"type", "order"}, {"product_id", "123"}, {"qty", 2}},
                                .state = orderState::building};
    const Record plain = line.toRecord();
    // A flag that was not set leaves no field at all, and reading the record back accepts that
    // absence.
    EXPECT_FALSE(plain.has("menu"));
    const auto read = events::OnUpdateBasket::fromRecord(plain);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->basket, line.basket);
    // The state travels as text, so orderState::building arrives as the word itself.
    EXPECT_EQ(read->state, "building");
    EXPECT_FALSE(read->menu);

    line.menu = true;
    const auto menu = events::OnUpdateBasket::fromRecord(line.toRecord());
    ASSERT_TRUE(menu);
    EXPECT_TRUE(menu->menu);
}

TEST(EventPayloads, SceneChangeKeepsTargetTransitionAndParameters)
{
    // The properties form a record inside the record, and their parameters another one inside
    // that, so this covers three levels.
    const events::OrderChangeScene change{.sceneName = "confirmOrderScene",
                                          .properties = {.effect = "slideLeftCustom",
                                                         .time = 400,
                                                         .params = {{"viewMode", std::string("history")}}}};
    const auto read = events::OrderChangeScene::fromRecord(change.toRecord());
    ASSERT_TRUE(read);
    EXPECT_EQ(read->sceneName, "confirmOrderScene");
    EXPECT_EQ(read->properties.effect, "slideLeftCustom");
    EXPECT_DOUBLE_EQ(read->properties.time, 400);
    EXPECT_EQ(read->properties.params.text("viewMode"), "history");

    // Without a target the order screen goes back; without properties the change is immediate.
    const auto back = events::OrderChangeScene::fromRecord({});
    ASSERT_TRUE(back);
    EXPECT_FALSE(back->sceneName);
    EXPECT_TRUE(back->properties.effect.empty());
    EXPECT_DOUBLE_EQ(back->properties.time, 0);
}

TEST(EventPayloads, OptionalFieldsStayAbsent)
{
    EXPECT_TRUE(events::ShowWaitingDialog{}.toRecord().empty());
    EXPECT_TRUE(events::ProgressPopupStepUp{}.toRecord().empty());
    // The progress itself is written, but a time that was not given must not appear as 0.
    EXPECT_FALSE(events::ProgressPopupProgressUp{.progress = 0.5}.toRecord().has("time"));

    // A double passes for a whole number when it has no fraction: 2.0 is read as 2, while 2.5 is
    // refused further down.
    const auto step = events::ProgressPopupStepUp::fromRecord({{"currentStep", 3}, {"steps", 2.0}});
    ASSERT_TRUE(step);
    EXPECT_EQ(step->currentStep, 3);
    EXPECT_EQ(step->steps, 2);
    EXPECT_FALSE(step->manual);
}

TEST(EventPayloads, NumbersOfAnyArithmeticTypeAreRead)
{
    // Dispatchers have always written ints, doubles and sizes alike.
    for (const Record& r :
         {Record{{"progress", 1}, {"time", 200}}, Record{{"progress", 1.0}, {"time", 200.0}},
          Record{{"progress", std::size_t(1)}, {"time", 200L}}}) {
        // An int 1, a double 1.0 and a size_t 1 must all come out as the same progress, and
        // likewise 200, 200.0 and 200L as the same time.
        const auto read = events::ProgressPopupProgressUp::fromRecord(r);
        ASSERT_TRUE(read);
        EXPECT_DOUBLE_EQ(read->progress, 1);
        EXPECT_EQ(read->time, 200);
    }
}

// Gives each payload type a function of one common signature, so that rows for different types fit
// into a single table.
template <typename Payload> bool refused(const Record& record)
{
    return !Payload::fromRecord(record).has_value();
}

TEST(EventPayloads, RecordsOfTheWrongShapeAreRefusedAndLogged)
{
    // Its address serves as a pointer of the wrong type for the overlay field.
    int dummy = 0;
    const struct {
        const char* shows;
        // Points to the `refused` instance of the payload type this row is about.
        bool (*refuse)(const Record&);
        Record record;
        // Names the field and the reason. A field inside the properties carries its path, as in
        // `properties.time`. The numeric rows cover values a plain conversion would spoil: 2.5
        // would be cut to 2, and the largest double has no int value at all, so both need a check
        // before converting.
        const char* logged;
    } rows[] = {
        {"a missing required field", &refused<events::NetworkStatusChanged>, {}, "field `status` is missing"},
        {"a flag given as a number",
         &refused<events::ActivateSlideButton>,
         {{"dissable", 1}},
         "field `dissable` is not true or false"},
        {"a number given as a flag",
         &refused<events::ProgressPopupProgressUp>,
         {{"progress", true}},
         "field `progress` is not a number"},
        {"a number given as a text",
         &refused<events::ShowProgressPopup>,
         {{"title", std::string("t")}, {"steps", std::string("2")}},
         "field `steps` is not a number"},
        {"a step count that is no whole number",
         &refused<events::ProgressPopupStepUp>,
         {{"steps", 2.5}},
         "field `steps` is not a whole number"},
        {"a step count beyond int",
         &refused<events::ProgressPopupStepUp>,
         {{"currentStep", std::numeric_limits<double>::max()}},
         "field `currentStep` is not a whole number"},
        {"an optional text of another type",
         &refused<events::ShowWaitingDialog>,
         {{"header", 7}},
         "field `header` is not a text"},
        {"a basket entry that is no object",
         &refused<events::OnUpdateBasket>,
         {{"basket", nlohmann::ordered_json::array()}, {"state", std::string("building")}},
         "field `basket` is not a JSON object"},
        {"a basket entry of another type",
         &refused<events::OnUpdateBasket>,
         {{"basket", Record{}}, {"state", std::string("building")}},
         "field `basket` is not a JSON object"},
        {"an unknown order state",
         &refused<events::OnUpdateBasket>,
         {{"basket", nlohmann::ordered_json::object()}, {"state", std::string("built")}},
         "field `state` is not an order state"},
        {"a menu flag given as a text",
         &refused<events::OnUpdateBasket>,
         {{"basket", nlohmann::ordered_json::object()},
          {"state", std::string("building")},
          {"menu", std::string("true")}},
         "field `menu` is not true or false"},
        {"a screen change without its target",
         &refused<events::ConfirmOrderChangeScene>,
         {},
         "field `sceneName` is missing"},
        {"properties that are no record",
         &refused<events::OrderChangeScene>,
         {{"properties", 400}},
         "field `properties` is not a record"},
        {"a transition time given as a text",
         &refused<events::OrderChangeScene>,
         {{"properties", Record{{"time", std::string("400")}}}},
         "field `properties.time` is not a number"},
        {"an overlay that is no display object",
         &refused<events::OpenMenu>,
         {{"overlay", &dummy}},
         "field `overlay` is not a display object"},
        {"no overlay at all",
         &refused<events::CloseMenu>,
         {{"overlay", static_cast<engine::DisplayObject*>(nullptr)}},
         "field `overlay` is not a display object"},
        {"a row given as a text",
         &refused<events::OnRowInMenuClicked>,
         {{"index", std::string("1")}},
         "field `index` is not a number"},
        {"a loading title of another type",
         &refused<events::ShowLoadingPopup>,
         {{"title", 1}},
         "field `title` is not a text"},
    };
    for (const auto& row : rows) {
        // A new capture for each row, so the count below covers this row's messages only.
        test::LogCapture log;
        EXPECT_TRUE(row.refuse(row.record)) << row.shows;
        // One refusal gives exactly one message. It has to stop the test when that fails, because
        // front() below needs a message to be there.
        ASSERT_EQ(log.messages().size(), 1u) << row.shows;
        EXPECT_TRUE(log.contains(row.logged)) << row.shows << ": " << log.messages().front();
        // The message must carry its log category too, not just the reason.
        EXPECT_TRUE(log.contains("velmora.payloads")) << row.shows;
    }
}

TEST(EventPayloads, ListenerRunsOnlyForAcceptedRecords)
{
    engine::EventBus bus;
    std::vector<int> steps;
    // The subscription is held in a variable so that the listener stays registered during both
    // dispatches.
    const engine::Subscription listening = events::listen<events::ShowProgressPopup>(
        bus, [&](const events::ShowProgressPopup& popup) { steps.push_back(popup.steps); });

    events::dispatch(bus, events::ShowProgressPopup{.title = "update", .steps = 2});
    // Begins after the accepted dispatch, so what it holds comes from the second one.
    test::LogCapture log;
    // Sends a raw record past the payload type, which would always have written `steps`.
    bus.dispatch(events::showProgressPopup, {{"title", std::string("update")}});

    // Just the 2 of the first popup: the handler was not run with a made-up step count for the
    // second.
    EXPECT_EQ(steps, std::vector<int>{2});
    // The message names the event as well, so the dispatcher at fault can be found from the log.
    EXPECT_TRUE(log.contains("refused eventShowProgressPopup: field `steps` is missing"));
}

TEST(EventPayloads, FamilyEventOfTheSameShapeUnderAnotherName)
{
    engine::EventBus bus;
    std::vector<bool> seen;
    // The name given here replaces the payload's own, so several events can share one shape
    // without hearing each other.
    const engine::Subscription family = events::listen<events::ActivateSlideButton>(
        bus, "ingredientSwitches", [&](const events::ActivateSlideButton& e) { seen.push_back(e.dissable); });
    // Needs the bus directly, since events::dispatch would send the payload under its own name.
    bus.dispatch("ingredientSwitches", events::ActivateSlideButton{.dissable = true}.toRecord());
    events::dispatch(bus, events::ActivateSlideButton{.dissable = false});
    // The second dispatch went out under the payload's own name. Had the listener heard it, a
    // false would follow the true.
    EXPECT_EQ(seen, std::vector<bool>{true});
}

} // namespace
} // namespace velmora::app
