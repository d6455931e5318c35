// SPDX-License-Identifier: MIT
#include "app/ui/InputBox.h"

#include "engine/display/RoundedRect.h"
#include "engine/display/Text.h"
#include "engine/native/NativeLayer.h"
#include "tests/app/ui/UiFixture.h"

#include <vector>

namespace velmora::app {
namespace {

using engine::TouchPhase;

// Types into an input box through its text field, or touches its background, and checks what the
// box draws, what getValue returns and which strings reach the submit callback. place builds the
// box and stores its reports in one vector, so the vector shows both their number and their order.
// Editing starts with a tap or with typing, and ends with the return key or when the focus moves
// away. The screens slide over time, so those tests advance the clock beyond SlideTime before they
// read a settled position.
class InputBoxTest : public test::UiFixture {
protected:
    std::vector<std::string> submitted;

    // The pointer is only borrowed, since the screens create the box. With the default empty text
    // the box starts on its placeholder.
    InputBox* place(double y, std::string text = {}, bool disabled = false)
    {
        InputBox::Options o;
        o.id = 1;
        o.x = 160;
        o.y = y;
        o.width = 200;
        o.height = 34;
        auto background = std::make_unique<engine::RoundedRect>(260, 34, 8);
        // Taps find the background by this id, and centreOf measures it the same way.
        background->setId("boxBackground");
        o.backgroundObject = std::move(background);
        o.placeholder = "Shop code";
        o.text = std::move(text);
        o.fontSize = 16;
        o.onSubmit = [this](const std::string& s) {
            submitted.push_back(s);
        };
        o.disabled = disabled;
        auto* box = ui.screens().create<InputBox>(ui, std::move(o));
        box->setId("box");
        return box;
    }
    engine::TextField& field(InputBox* box) { return *box->field(); }
    /// Editing ends without the return key: the keyboard focus goes elsewhere.
    void endEditing() { ui.natives().setKeyboardFocus(nullptr); }
};

TEST_F(InputBoxTest, PlaceholderShowsWhileEmptyInItsOwnStyle)
{
    InputBox* box = place(100);
    EXPECT_TRUE(box->isShowingPlaceholder());
    EXPECT_EQ(box->drawnText(), "Shop code");
    EXPECT_FALSE(box->getValue());
    // Child 0 is the background and child 1 the drawn text. The cast is asserted because the
    // pointer is used right after it.
    const auto* text = dynamic_cast<const engine::Text*>(box->child(1));
    ASSERT_NE(text, nullptr);
    // The placeholder has its own size of 11; the 16 given in the options applies only once real
    // text is drawn.
    EXPECT_DOUBLE_EQ(text->fontSize(), 11);
    EXPECT_DOUBLE_EQ(text->alpha(), InputBox::PlaceholderAlpha);
    EXPECT_TRUE(text->font().italic());

    field(box).type("A");
    EXPECT_FALSE(box->isShowingPlaceholder());
    EXPECT_DOUBLE_EQ(text->fontSize(), 16);
    EXPECT_EQ(box->getValue().value_or("-"), "A");

    field(box).type("");
    EXPECT_TRUE(box->isShowingPlaceholder());
    EXPECT_FALSE(box->getValue());
    // Every change goes through onSubmit, not just the end of editing. Clearing the text reports
    // an empty string, although getValue then holds no value at all.
    EXPECT_EQ(submitted, (std::vector<std::string>{"A", ""}));
}

TEST_F(InputBoxTest, GivenTextShowsButTheFieldStartsEmpty)
{
    InputBox* box = place(100, "Dupont");
    EXPECT_EQ(box->drawnText(), "Dupont");
    // The given text is only drawn, while the value is read from the field. The result is
    // therefore an empty string, and the fallback "-" would reveal a missing value.
    EXPECT_EQ(box->getValue().value_or("-"), "");
    field(box).type("M");
    EXPECT_EQ(box->drawnText(), "M");
    EXPECT_EQ(box->getValue().value_or("-"), "M");
}

TEST_F(InputBoxTest, ChangeThatNeedsASecondLineIsRefused)
{
    InputBox* box = place(100);
    std::string text;
    // Typing one character at a time until the text would wrap.
    while (text.size() < 80) {
        // type replaces the whole content, so each round sends the full text with one more letter.
        const std::string next = text + "W";
        field(box).type(next);
        // A refused change leaves the previous text drawn. The loop then stops with text holding
        // the longest line that still fits.
        if (box->drawnText() != next)
            break;
        text = next;
    }
    // Without this check the loop could end at 80 letters with no refusal, and the checks below
    // would prove nothing.
    ASSERT_LT(text.size(), 80u) << "the text never wrapped";
    EXPECT_EQ(box->drawnText(), text);
    // The field is put back to the accepted text too, so that it and the drawing stay equal.
    EXPECT_EQ(field(box).text(), text);
    // Still refused, then deleting back to one line is accepted again.
    field(box).type(text + "WW");
    EXPECT_EQ(box->drawnText(), text);
    field(box).type(text.substr(0, text.size() - 1));
    EXPECT_EQ(box->drawnText(), text.substr(0, text.size() - 1));
    // A whole pasted paragraph is refused from the very first change as well.
    InputBox* other = place(200);
    // No earlier text was accepted here, so a refusal has to leave the placeholder in place.
    field(other).type(std::string(120, 'W'));
    EXPECT_TRUE(other->isShowingPlaceholder());
}

TEST_F(InputBoxTest, LeavingAnUntouchedBoxSubmitsTheEmptyText)
{
    InputBox* box = place(100);
    tap("boxBackground");
    EXPECT_TRUE(field(box).hasFocus());
    endEditing();
    // Exactly one report: gaining the focus adds none, and losing it submits even though nothing
    // was typed.
    EXPECT_EQ(submitted, std::vector<std::string>{""});
    EXPECT_TRUE(box->isShowingPlaceholder());
}

TEST_F(InputBoxTest, ReturnKeySubmitsOnceAndDropsTheFocus)
{
    InputBox* box = place(100);
    field(box).type("42");
    field(box).submit();
    EXPECT_FALSE(field(box).hasFocus());
    // The first "42" comes from the change and the second from the return key. The loss of focus
    // that follows must not add a third.
    EXPECT_EQ(submitted, (std::vector<std::string>{"42", "42"}));
}

// One finger movement, given as an offset from the background's centre, and whether it should
// still open the keyboard.
struct TouchCase {
    const char* name;
    double dx;
    double dy;
    bool opens;
};

class KeyboardTouchTest : public InputBoxTest, public ::testing::WithParamInterface<TouchCase> {};

TEST_P(KeyboardTouchTest, OnlyATapOpensTheKeyboard)
{
    InputBox* box = place(100);
    const engine::Point c = centreOf("boxBackground");
    touch(TouchPhase::Began, c);
    touch(TouchPhase::Moved, {c.x + GetParam().dx, c.y + GetParam().dy});
    touch(TouchPhase::Ended, {c.x + GetParam().dx, c.y + GetParam().dy});
    EXPECT_EQ(field(box).hasFocus(), GetParam().opens);
}

// SmallSlide ends almost 13 units away yet counts as a tap, because each axis moves only 9. A move
// of 10 straight down is already a slide.
INSTANTIATE_TEST_SUITE_P(Slides, KeyboardTouchTest,
                         ::testing::Values(TouchCase{"Still", 0, 0, true},
                                           TouchCase{"SmallSlide", 9, -9, true},
                                           TouchCase{"SlideRight", 11, 0, false},
                                           TouchCase{"SlideDown", 0, 10, false}),
                         [](const auto& row) { return std::string(row.param.name); });

struct SlideCase {
    const char* name;
    double y;
    bool slides;
};

class StageSlideTest : public InputBoxTest, public ::testing::WithParamInterface<SlideCase> {};

TEST_P(StageSlideTest, LowBoxSlidesTheScreensWhileEditing)
{
    InputBox* box = place(GetParam().y);
    // Taken before editing starts, as the position that a box high on the screen must keep.
    const double textY = box->child(1)->localToContent({0, 0}).y;
    tap("boxBackground");
    EXPECT_DOUBLE_EQ(ui.screens().alpha(), 1);
    // The background changes as soon as editing begins, before any time has passed.
    EXPECT_DOUBLE_EQ(box->child(0)->alpha(), InputBox::EditingBackgroundAlpha);
    advance(InputBox::SlideTime + 20);
    // A sliding box brings its text to 0.35 × 480 = 168 whatever its start, so the boxes at 240
    // and 400 end at the same height.
    const double expected = GetParam().slides ? 0.35 * 480 : textY;
    EXPECT_NEAR(box->child(1)->localToContent({0, 0}).y, expected, 1e-6);

    endEditing();
    EXPECT_DOUBLE_EQ(box->child(0)->alpha(), 1);
    advance(InputBox::SlideTime + 20);
    EXPECT_DOUBLE_EQ(ui.screens().y(), 0);
}

INSTANTIATE_TEST_SUITE_P(Heights, StageSlideTest,
                         ::testing::Values(SlideCase{"UpperPart", 150, false}, SlideCase{"Middle", 240, true},
                                           SlideCase{"LowerPart", 400, true}),
                         [](const auto& row) { return std::string(row.param.name); });

TEST_F(InputBoxTest, NewEditWhileSlidingBackPutsTheScreensBackAtOnce)
{
    InputBox* low = place(400);
    tap("boxBackground");
    advance(InputBox::SlideTime + 20);
    endEditing();
    advance(50);
    // Makes sure that the slide back is still running after 50 ms; otherwise the next edit would
    // start from rest.
    ASSERT_LT(ui.screens().y(), 0);
    field(low).type("x"); // editing begins again before the slide back is over
    advance(InputBox::SlideTime + 20);
    // The text reaches 168 again only if the new slide is measured from the resting position and
    // not from the half-returned one.
    EXPECT_NEAR(low->child(1)->localToContent({0, 0}).y, 0.35 * 480, 1e-6);
}

TEST_F(InputBoxTest, DisabledBoxIgnoresTouchesAndInput)
{
    InputBox* box = place(100, {}, true);
    tap("boxBackground");
    EXPECT_FALSE(field(box).hasFocus());
    field(box).type("ignored");
    EXPECT_TRUE(box->isShowingPlaceholder());
    EXPECT_TRUE(submitted.empty());
    endEditing();

    // The argument is the disabled flag, so false makes the box editable again.
    box->setState(false);
    field(box).type("B");
    EXPECT_EQ(box->drawnText(), "B");
}

TEST_F(InputBoxTest, ReadOnlyBoxKeepsItsValueWhateverIsTyped)
{
    InputBox* box = place(100, "Dupont");
    // Typed as well as given, because the given text alone would leave the field's value empty.
    field(box).type("Dupont");
    endEditing();
    box->setState(true);
    EXPECT_FALSE(field(box).isEnabled());
    EXPECT_FALSE(field(box).type("Martin")) << "a field that is not editable refuses the keyboard";
    EXPECT_EQ(box->getValue(), "Dupont");
    EXPECT_EQ(box->drawnText(), "Dupont");

    box->setState(false);
    EXPECT_TRUE(field(box).type("Martin"));
    EXPECT_EQ(box->getValue(), "Martin");
}

} // namespace
} // namespace velmora::app
