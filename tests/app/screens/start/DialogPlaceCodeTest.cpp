// SPDX-License-Identifier: MIT
// The shop code dialog on its own: its box and its OK button, without the verification behind them.
#include "app/screens/start/DialogPlaceCode.h"

#include "app/ui/InputBox.h"
#include "app/ui/OkButton.h"
#include "engine/native/NativeLayer.h"
#include "tests/app/ui/UiFixture.h"

#include <algorithm>
#include <vector>

namespace velmora::app {
namespace {

using engine::TouchPhase;

// Tests the shop code dialog by touch and typing, with two callbacks that stand at its end: one
// receives the code, the other reports an empty box. A code can be sent with the return key or
// with OK, and either way one action must give one outcome, in lower case, and hide the dialog.
// With a code in the box, OK closes the keyboard when the press begins and submits when it ends.
// With an empty box it reports at once.
class DialogPlaceCodeTest : public test::UiFixture {
protected:
    // The results are declared before the dialog because its callbacks write to them: they exist
    // before it is built and outlive it.
    std::vector<std::string> submitted;
    int empties = 0;
    DialogPlaceCode dialog{ui,
                           ui.screens(),
                           {[this](const std::string& code) { submitted.push_back(code); },
                            [this] {
                                ++empties;
                            }}};

    engine::DisplayObject& box() { return *dialog.input().child(0); }
    /// Where the box takes the touch that opens the keyboard: it is drawn fully transparent, so it
    /// is found by its place, not among the visible objects.
    engine::Point boxCentre() { return box().contentBounds().center(); }
    bool boxTakesTouchesAtItsCentre()
    {
        const engine::Point c = boxCentre();
        // The box may be anywhere in the list, since other objects can lie at the same point.
        const auto hits = stage().objectsAt(c.x, c.y);
        return std::find(hits.begin(), hits.end(), &box()) != hits.end();
    }
    void tapBox()
    {
        touch(TouchPhase::Began, boxCentre());
        touch(TouchPhase::Ended, boxCentre());
    }
    engine::TextField& field() { return *dialog.input().field(); }
};

TEST_F(DialogPlaceCodeTest, BoxStaysTransparentAndTouchableInEveryPhase)
{
    const auto expectTransparentAndTouchable = [this](const char* phase) {
        // Full transparency also keeps the box out of the visible objects, yet touches must still
        // reach it.
        EXPECT_DOUBLE_EQ(box().alpha(), 0) << phase;
        EXPECT_FALSE(shows("placeCodeBox")) << phase;
        EXPECT_TRUE(boxTakesTouchesAtItsCentre()) << phase;
    };
    expectTransparentAndTouchable("built");
    tapBox();
    ASSERT_TRUE(field().hasFocus());
    expectTransparentAndTouchable("editing");
    field().type("demo");
    expectTransparentAndTouchable("typed");
    // Ends the edit without submitting, so the dialog stays open and the box can be tapped a
    // second time.
    ui.natives().setKeyboardFocus(nullptr);
    expectTransparentAndTouchable("after the first edit");
    tapBox();
    EXPECT_TRUE(field().hasFocus()) << "the box still opens the keyboard";
    field().submit();
    ASSERT_FALSE(dialog.isShown()) << "the return key submits the code";
    // Hiding and showing again must bring back a box that is as transparent and touchable as a new
    // one.
    dialog.show();
    expectTransparentAndTouchable("shown again after a return");
}

// Each string in typing replaces the one before it, so "d" followed by "" leaves the box empty.
// One return then gives either one entry in submits or one count in empties.
struct ReturnCase {
    const char* name;
    std::vector<std::string> typing;
    std::vector<std::string> submits;
    int empties;
};

// GoogleTest finds this overload by its name and prints the row's name in messages, in place of
// the raw bytes of the struct.
void PrintTo(const ReturnCase& row, std::ostream* out)
{
    *out << row.name;
}

class ReturnKeyTest : public DialogPlaceCodeTest, public ::testing::WithParamInterface<ReturnCase> {};

TEST_P(ReturnKeyTest, ReturnInTheBoxDoesWhatOkDoes)
{
    tapBox();
    for (const std::string& text : GetParam().typing)
        ASSERT_TRUE(field().type(text));
    ASSERT_TRUE(field().submit());
    EXPECT_EQ(submitted, GetParam().submits);
    EXPECT_EQ(empties, GetParam().empties);
    EXPECT_FALSE(dialog.isShown());
    EXPECT_FALSE(field().hasFocus()) << "the keyboard closes";
    EXPECT_FALSE(field().submit()) << "a hidden dialog's box takes no more returns";
    // Counts both outcomes together after the second submit, so a repeated or a double report
    // would give 2.
    EXPECT_EQ(submitted.size() + empties, 1u) << "one return, one outcome";
}

// Case is lowered but blanks stay: " Demo Card " becomes " demo card ". The rows' names become
// test names, in which GoogleTest allows no spaces.
INSTANTIATE_TEST_SUITE_P(
    Typed, ReturnKeyTest,
    ::testing::Values(ReturnCase{"CodeInLowerCase", {"DeMo"}, {"demo"}, 0},
                      ReturnCase{"AnyCharactersAsTyped", {" Demo Card "}, {" demo card "}, 0},
                      ReturnCase{"NothingTyped", {}, {}, 1}, ReturnCase{"TypedThenErased", {"d", ""}, {}, 1}),
    [](const auto& row) { return std::string(row.param.name); });

// dx and dy are measured from the centre of OK; the row "OffOk" ends its press 120 below it.
struct ReleaseCase {
    const char* name;
    double dx;
    double dy;
    TouchPhase end;
};

class OkReleaseTest : public DialogPlaceCodeTest, public ::testing::WithParamInterface<ReleaseCase> {};

TEST_P(OkReleaseTest, PressThatBeganOnOkSubmitsWhereverItEnds)
{
    field().type("DeMo");
    const engine::Point ok = centreOf(OkButton::Id);
    const engine::Point end{ok.x + GetParam().dx, ok.y + GetParam().dy};
    touch(TouchPhase::Began, ok);
    EXPECT_FALSE(field().hasFocus()) << "the keyboard closes when the press begins";
    touch(TouchPhase::Moved, end);
    EXPECT_TRUE(submitted.empty()) << "nothing is submitted before the press ends";
    EXPECT_TRUE(dialog.isShown());
    // A cancelled touch submits just as an ended one does, wherever it lies.
    touch(GetParam().end, end);
    EXPECT_EQ(submitted, std::vector<std::string>{"demo"});
    EXPECT_FALSE(dialog.isShown());
    EXPECT_EQ(stage().focus(0), nullptr) << "OK lets the touch go at its end";
}

INSTANTIATE_TEST_SUITE_P(Ends, OkReleaseTest,
                         ::testing::Values(ReleaseCase{"OnOk", 0, 0, TouchPhase::Ended},
                                           ReleaseCase{"OffOk", 0, 120, TouchPhase::Ended},
                                           ReleaseCase{"OutsideTheDialog", 140, 200, TouchPhase::Ended},
                                           ReleaseCase{"CancelledOffOk", -120, 0, TouchPhase::Cancelled}),
                         [](const auto& row) { return std::string(row.param.name); });

TEST_F(DialogPlaceCodeTest, EmptyBoxIsReportedOnceWhenThePressBegins)
{
    const engine::Point ok = centreOf(OkButton::Id);
    touch(TouchPhase::Began, ok);
    // Nothing is typed, so the outcome comes with the press itself and not, as with a code, at its
    // end.
    EXPECT_EQ(empties, 1);
    EXPECT_FALSE(dialog.isShown());
    touch(TouchPhase::Moved, {ok.x, ok.y + 100});
    touch(TouchPhase::Ended, {ok.x, ok.y + 100});
    // The rest of the touch arrives after the dialog has gone and must not report a second time.
    EXPECT_EQ(empties, 1);
    EXPECT_TRUE(submitted.empty());
}

} // namespace
} // namespace velmora::app
