// SPDX-License-Identifier: MIT
#include "app/ui/DialogWaitingForResponce.h"
#include "app/ui/ErrorDialog.h"
#include "app/ui/MessageInformPopup.h"
#include "app/ui/PopUps.h"
#include "app/ui/ProgressBar.h"
#include "app/ui/ProgressPopup.h"
#include "engine/display/Group.h"
#include "engine/display/Rect.h"
#include "engine/display/Sprite.h"
#include "engine/display/Text.h"
#include "tests/app/ui/UiFixture.h"
#include "tests/support/LogCapture.h"

#include <vector>

namespace velmora::app {
namespace {

using engine::Record;

// Shows the error dialog, the waiting dialog and the popups on a test stage and reads the texts,
// depth and visibility that result. The fixture builds them on one shared ui, whose events connect
// them: tests dispatch an event and the dialog or PopUps reacts, and raising an error hides the
// waiting dialog. Callbacks note their runs in local variables, so a test can tell which action
// ran and how often. Everything that depends on time is checked by advancing the clock by hand.
class DialogsTest : public test::UiFixture {
protected:
    ErrorDialog errorDialog{ui};
    DialogWaitingForResponce waiting{ui};
    PopUps popUps{ui};
};

TEST_F(DialogsTest, SecondErrorBeforeOkReplacesMessageAndAction)
{
    std::vector<std::string> ran;
    errorDialog.getInstance("first", [&](const Record& r) { ran.push_back("first " + r.text("n")); },
                            {{"n", "1"}});
    errorDialog.getInstance("second", [&](const Record& r) { ran.push_back("second " + r.text("n")); },
                            {{"n", "2"}});
    EXPECT_EQ(textOf("errorDialogMessage"), "second");

    tap("buttonOk");

    // The action and its parameters are replaced as a pair: a mix of the two calls would give
    // "second 1", and keeping both actions would give two entries.
    EXPECT_EQ(ran, std::vector<std::string>{"second 2"});
    EXPECT_FALSE(errorDialog.isVisible());
    EXPECT_FALSE(shows("buttonOk"));
}

TEST_F(DialogsTest, ErrorFromRecordWithoutActionJustCloses)
{
    errorDialog.getInstance(Record{{"errorCode", std::string("no action")}});
    tap("buttonOk");
    EXPECT_FALSE(errorDialog.isVisible());
    // Shown again, the same dialog comes back at the depth of its creation.
    engine::Group* first = errorDialog.view();
    // The popup is opened between the two showings so that something lies above the error dialog
    // when it returns.
    MessageInformPopup::open(ui, {"pleaseWait"});
    errorDialog.getInstance("again");
    EXPECT_EQ(errorDialog.view(), first);
    // The last child is the topmost one. An index below it shows that the reused view was not
    // raised over the message popup.
    EXPECT_LT(ui.overlay().indexOf(first), ui.overlay().numChildren() - 1);
}

TEST_F(DialogsTest, ErrorFromRecordTakesEitherKindOfCallback)
{
    std::vector<std::string> ran;
    // A callback without parameters runs as it is; the RecordCallback further down receives the
    // record given as "callBackParams".
    errorDialog.getInstance(Record{{"errorCode", std::string("plain")},
                                   {"callBack", std::function<void()>([&] { ran.push_back("plain"); })}});
    tap("buttonOk");
    errorDialog.getInstance(
        Record{{"errorCode", std::string("with params")},
               {"callBack", engine::RecordCallback([&](const Record& r) { ran.push_back(r.text("n")); })},
               {"callBackParams", Record{{"n", std::string("1")}}}});
    tap("buttonOk");
    EXPECT_EQ(ran, (std::vector<std::string>{"plain", "1"}));
}

TEST_F(DialogsTest, ErrorFromRecordRefusesABareLambdaLoudly)
{
    velmora::test::LogCapture log;
    bool ran = false;
    // A lambda has a closure type of its own and is stored here without being wrapped, so it is
    // neither of the two callback types the dialog takes. The message is still shown, the refusal
    // is logged, and OK only closes.
    errorDialog.getInstance(Record{{"errorCode", std::string("network down")}, {"callBack", [&] {
                                                                                    ran = true;
                                                                                }}});
    EXPECT_EQ(textOf("errorDialogMessage"), "network down");
    EXPECT_TRUE(log.contains("refused errorDialog options: field `callBack`"));
    tap("buttonOk");
    EXPECT_FALSE(ran);
    EXPECT_FALSE(errorDialog.isVisible());
}

TEST_F(DialogsTest, ErrorActionMayRaiseTheNextError)
{
    // The dialog raises itself again from inside its own OK. Were it closed only after the action
    // had run, the new message would be hidden at once.
    errorDialog.getInstance("first", [&](const Record&) { errorDialog.getInstance("from the action"); });
    tap("buttonOk");
    EXPECT_TRUE(errorDialog.isVisible());
    EXPECT_EQ(textOf("errorDialogMessage"), "from the action");
}

TEST_F(DialogsTest, ErrorHidesTheWaitingDialog)
{
    ui.events().dispatch(events::showWaitingDialog);
    ASSERT_TRUE(waiting.isVisible());
    errorDialog.getInstance("network down");
    EXPECT_FALSE(waiting.isVisible());
    EXPECT_TRUE(shows("errorDialogMessage"));
}

TEST_F(DialogsTest, ShadeSwallowsTouchesBehindDialogs)
{
    bool reached = false;
    // Centred at 160, 240, this covers 0 to 320 by 0 to 480, so a touch at 20, 20 reaches it
    // unless something above takes it.
    auto* behind = ui.screens().create<engine::Rect>(320, 480);
    behind->setPosition(160, 240);
    // The assignment is also the return value: the handler notes the touch and claims it in one
    // step.
    behind->setTouchHandler([&](const engine::TouchEvent&) { return reached = true; });
    ui.events().dispatch(events::showWaitingDialog);
    stage().touch(engine::TouchPhase::Began, 20, 20);
    stage().touch(engine::TouchPhase::Ended, 20, 20);
    EXPECT_FALSE(reached);
    ui.events().dispatch(events::hideWaitingDialog);
    stage().touch(engine::TouchPhase::Began, 20, 20);
    EXPECT_TRUE(reached);
}

// An empty optional among the requests stands for a showWaitingDialog event without the "header"
// field, which is not the same as an empty header.
struct HeaderCase {
    const char* name;
    std::vector<std::optional<std::string>> requests;
    const char* expectedKey;
};

class WaitingHeaderTest : public DialogsTest, public ::testing::WithParamInterface<HeaderCase> {};

TEST_P(WaitingHeaderTest, HeaderIsSetByTheLastRequest)
{
    for (const auto& header : GetParam().requests) {
        // Hiding first makes each request a new showing of the same dialog. A header from the
        // showing before must not stay: "initialization" followed by a request without one has to
        // end at "syncHeader".
        ui.events().dispatch(events::hideAllDialogs);
        Record fields;
        if (header)
            fields.set("header", *header);
        ui.events().dispatch(events::showWaitingDialog, fields);
    }
    EXPECT_EQ(textOf("waitingDialogHeader"), texts.getText(GetParam().expectedKey));
    const auto* header = static_cast<const engine::Text*>(visible("waitingDialogHeader").object);
    EXPECT_FALSE(header->font().bold()) << "the header is in the regular face, like every text of the dialog";
    EXPECT_EQ(textOf("waitingDialogText"), texts.getText("pleaseWait"));
}

INSTANTIATE_TEST_SUITE_P(
    Requests, WaitingHeaderTest,
    ::testing::Values(HeaderCase{"FromShopCodeDialog", {"initialization"}, "initialization"},
                      HeaderCase{"WithoutHeader", {std::nullopt}, "syncHeader"},
                      HeaderCase{"SaveAfterShopCodeDialog", {"initialization", std::nullopt}, "syncHeader"},
                      HeaderCase{
                          "ShopCodeDialogAfterSync", {std::nullopt, "initialization"}, "initialization"}),
    [](const auto& row) { return std::string(row.param.name); });

TEST_F(DialogsTest, WaitingAnimationPlaysTheInitFramesWhileShown)
{
    waiting.getInstance();
    auto* sprite = dynamic_cast<engine::Sprite*>(waiting.view()->findById("waitingDialogAnimation"));
    ASSERT_NE(sprite, nullptr);
    EXPECT_TRUE(sprite->isPlaying());
    EXPECT_EQ(sprite->sequence().count, 12);
    EXPECT_DOUBLE_EQ(sprite->sequence().time, 1500);
    // The frames are 105 wide and drawn at a scale of 0.3, which makes 31.5.
    EXPECT_NEAR(sprite->contentBounds().width, 105 * 0.3, 0.01);
    // Twelve frames in 1500 ms last 125 ms each. One full round plus three frames ends on frame 4,
    // since frames count from 1; it also shows that the animation starts over.
    advance(1500 + 125 * 3);
    EXPECT_EQ(sprite->frame(), 4);
    // Hiding stops the animation but keeps the view, so the sprite pointer can still be used in
    // the next line.
    waiting.hide();
    EXPECT_FALSE(sprite->isPlaying());
}

class ProgressPopupTest : public DialogsTest {
protected:
    void open(const std::string& title, int steps)
    {
        ui.events().dispatch(events::showProgressPopup, {{"title", title}, {"steps", steps}});
    }
    void stepUp(Record fields = {}) { ui.events().dispatch(events::progressPopupStepUp, std::move(fields)); }
    // Needs an open popup: EXPECT_EQ notes a wrong count but does not stop, and front() on an
    // empty list is undefined.
    ProgressPopup& only()
    {
        EXPECT_EQ(popUps.openPopups().size(), 1u);
        return *popUps.openPopups().front();
    }
    // The mask's position stands for the progress. A new bar has it at minus the width of the
    // fill; once a progress is set, it is at -width + width * progress + 2.
    double maskOf(ProgressPopup& popup) { return popup.bar()->fill().maskX(); }
};

TEST_F(ProgressPopupTest, StepLineCountsSteps)
{
    open("Pictures", 2);
    EXPECT_EQ(textOf("progressPopupStep"), "Step 1/2 : Pictures");
    stepUp();
    EXPECT_EQ(textOf("progressPopupStep"), "Step 2/2 : Pictures");
    // The new total arrives together with the step. Without it the third step would lie past the
    // second and last one, and the popup would close.
    stepUp({{"steps", 3}});
    EXPECT_EQ(textOf("progressPopupStep"), "Step 3/3 : Pictures");
}

struct ClosingCase {
    const char* name;
    Record event;
    bool closes;
};

class ProgressStepTest : public ProgressPopupTest, public ::testing::WithParamInterface<ClosingCase> {};

TEST_P(ProgressStepTest, StepPastTheLastCloses)
{
    // All rows start at step 1 of 2. An empty event leads to 2/2, which stays open; a total of 1
    // makes it step 2 of 1, which closes; a given currentStep replaces the counting, so 3 of 2
    // closes and 1 of 2 stays.
    open("Data", 2);
    stepUp(GetParam().event);
    EXPECT_EQ(popUps.openPopups().empty(), GetParam().closes);
    EXPECT_EQ(shows("progressPopupStep"), !GetParam().closes);
    advance(20); // closed popups are let go at the next frame
}

INSTANTIATE_TEST_SUITE_P(
    Events, ProgressStepTest,
    ::testing::Values(ClosingCase{"CurrentStepPastSteps", {{"currentStep", 3}, {"steps", 2}}, true},
                      ClosingCase{"NextStepIsLast", {}, false},
                      ClosingCase{"FewerSteps", {{"steps", 1}}, true},
                      ClosingCase{"BackToFirst", {{"currentStep", 1}}, false}),
    [](const auto& row) { return std::string(row.param.name); });

TEST_F(ProgressPopupTest, StepResetsTheBarUnlessManual)
{
    // Three steps, so that the two step-ups below end at 3/3 with the popup still open and the
    // reference to it valid.
    open("Data", 3);
    ProgressPopup& popup = only();
    const double empty = maskOf(popup);
    ui.events().dispatch(events::progressPopupProgressUp, {{"progress", 1.0}, {"time", 200}});
    advance(250);
    const double full = maskOf(popup);
    // From -width to 2 is the width plus 2, the full distance at a progress of 1.
    EXPECT_NEAR(full, empty + popup.bar()->fill().width() + 2, 0.01);

    // With "manual" the step advances but the bar keeps its place, so the mask must still be at
    // the full position after the wait.
    stepUp({{"manual", true}});
    advance(250);
    EXPECT_DOUBLE_EQ(maskOf(popup), full);

    stepUp();
    advance(150);
    // A reset bar is at progress 0, which is 2 to the right of the position it had before any
    // progress was set.
    EXPECT_NEAR(maskOf(popup), empty + 2, 0.01);
}

TEST_F(ProgressPopupTest, ProgressRunsOverItsTimeAndANewOneCancelsIt)
{
    open("Data", 1);
    ProgressPopup& popup = only();
    const double width = popup.bar()->fill().width();
    ui.events().dispatch(events::progressPopupProgressUp, {{"progress", 0.5}, {"time", 1000}});
    advance(500);
    EXPECT_TRUE(popup.bar()->isFilling());
    // No time is given, so the bar's DefaultTime applies. The mask has to come to rest at a
    // quarter, not at the half that the first event was heading for.
    ui.events().dispatch(events::progressPopupProgressUp, {{"progress", 0.25}});
    advance(ProgressBar::DefaultTime + 20);
    EXPECT_FALSE(popup.bar()->isFilling());
    EXPECT_NEAR(maskOf(popup), -width + width * 0.25 + 2, 0.01);
}

TEST_F(ProgressPopupTest, TwoPopupsFollowEveryEventAndRemoveClosesBoth)
{
    open("A", 2);
    open("B", 5);
    // The event names no popup, so each open one takes the step: A goes to 2/2 and B to 2/5.
    stepUp();
    const auto open = popUps.openPopups();
    ASSERT_EQ(open.size(), 2u);
    EXPECT_EQ(open[0]->currentStep(), 2);
    EXPECT_EQ(open[1]->currentStep(), 2);
    // Now A would be at 3 of 2 and closes, while B moves on to 3/5. Closing one must not keep the
    // other from getting its step.
    stepUp();
    ASSERT_EQ(popUps.openPopups().size(), 1u);
    EXPECT_EQ(popUps.openPopups().front()->stepLine(), "Step 3/5 : B");
    ui.events().dispatch(events::removeProgressPopup);
    EXPECT_TRUE(popUps.openPopups().empty());
    EXPECT_FALSE(shows("progressPopupBar"));
    advance(20);
}

// With raw false the texts are keys, and an unknown key gives an empty line. With raw true two
// texts are shown as given, but a single one is still tried as a key first: "pleaseWait" becomes
// "Please wait...", while "Thank you!" stays.
struct MessageCase {
    const char* name;
    MessageInformPopup::Texts texts;
    bool raw;
    std::vector<std::string> shown; // text1, text2 as drawn
};

class MessagePopupTest : public DialogsTest, public ::testing::WithParamInterface<MessageCase> {};

TEST_P(MessagePopupTest, ShowsItsTextsAndClosesAfterFourSeconds)
{
    const MessageCase& c = GetParam();
    int called = 0;
    // The callback is passed in both modes, but the end of the test expects it to run only for raw
    // popups.
    MessageInformPopup::open(ui, c.texts, c.raw, [&] { ++called; });
    EXPECT_EQ(stage().root().findById("messagePopupText1")->text(), c.shown[0]);
    if (c.shown.size() > 1) {
        EXPECT_EQ(textOf("messagePopupText2"), c.shown[1]);
    }
    // The separating line belongs to the raw mode with two texts; looked-up texts do without it
    // even when there are two.
    EXPECT_EQ(shows("messagePopupLine"), c.raw && c.texts.text2.has_value());

    // Stopping one millisecond short and then adding it pins the lifetime exactly, and shows that
    // the callback does not come early.
    advance(MessageInformPopup::Lifetime - 1);
    EXPECT_NE(stage().root().findById("messagePopupText1"), nullptr);
    EXPECT_EQ(called, 0);
    advance(1);
    EXPECT_EQ(stage().root().findById("messagePopupText1"), nullptr);
    EXPECT_EQ(called, c.raw ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(
    Modes, MessagePopupTest,
    ::testing::Values(
        MessageCase{"KeysLookedUp", {"pleaseWait", "step"}, false, {"Please wait...", "Step"}},
        MessageCase{"MissingKeyShowsEmptyLine", {"noSuchKey"}, false, {""}},
        MessageCase{"RawShownAsGiven", {"Order sent", "See you soon"}, true, {"Order sent", "See you soon"}},
        MessageCase{"RawSingleKeyLookedUp", {"pleaseWait"}, true, {"Please wait..."}},
        MessageCase{"RawSingleTextShownAsGiven", {"Thank you!"}, true, {"Thank you!"}}),
    [](const auto& row) { return std::string(row.param.name); });

TEST_F(DialogsTest, NewestMessagePopupIsOnTop)
{
    engine::Group* first = MessageInformPopup::open(ui, {"pleaseWait"});
    engine::Group* second = MessageInformPopup::open(ui, {"step"});
    EXPECT_GT(ui.overlay().indexOf(second), ui.overlay().indexOf(first));
    // Both popups were opened at the same moment, so one lifetime ends both. The overlay is then
    // empty because the fixture's other dialogs were not shown in this test.
    advance(MessageInformPopup::Lifetime);
    EXPECT_EQ(ui.overlay().numChildren(), 0u);
}

} // namespace
} // namespace velmora::app
