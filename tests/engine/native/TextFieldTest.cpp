// SPDX-License-Identifier: MIT
#include "tests/engine/native/NativeFixture.h"

#include "engine/display/Group.h"

#include <functional>

using namespace velmora::engine;
using velmora::engine::testing::NativeFixture;
using Log = std::vector<std::string>;

// Exercises text fields through the native layer, with typing, focus and removal done from code.
// Typing takes the keyboard focus and logs a began entry before the first edit; losing the focus
// logs an ended entry. The tests compare the shared log, or its last entry, with the field's text
// and the current focus.
TEST_F(NativeFixture, TypingRunsTheEditingPhasesAndReturnSubmits)
{
    TextField& name = field("cardName");
    name.setText("preset"); // from code: no event
    EXPECT_TRUE(log.empty());

    EXPECT_TRUE(name.type("Jo"));
    // type() takes the whole new text, not the characters to add: after "Jo" this leaves "Jon",
    // not "JoJon".
    EXPECT_TRUE(name.type("Jon"));
    EXPECT_TRUE(name.submit());
    // Submitting keeps the focus, so the ended entry comes only when the keyboard is taken away
    // here.
    natives.setKeyboardFocus(nullptr);
    EXPECT_EQ(log, (Log{"cardName:began:preset", "cardName:editing:Jo<preset", "cardName:editing:Jon<Jo",
                        "cardName:submitted:Jon", "cardName:ended:Jon"}));
    EXPECT_EQ(name.text(), "Jon");
    EXPECT_FALSE(name.submit()) << "return does nothing without the keyboard";
}

TEST_F(NativeFixture, FocusMovesFromFieldToField)
{
    TextField& month = field("expMonthTxt");
    TextField& year = field("expYearTxt");
    month.type("1");
    // The old field must end before the new one begins, so a listener never sees two fields being
    // edited.
    natives.setKeyboardFocus(&year);
    EXPECT_EQ(natives.keyboardFocus(), &year);
    EXPECT_EQ(log, (Log{"expMonthTxt:began:", "expMonthTxt:editing:1<", "expMonthTxt:ended:1",
                        "expYearTxt:began:"}));
}

// A refused text is refused whole: "12a" leaves the number field empty rather than holding "12".
// Nor does the attempt take the focus or log an event.
TEST_F(NativeFixture, FieldsRefuseWhatTheirKeyboardCannotType)
{
    struct Case {
        const char* name;
        std::function<void(TextField&)> setUp;
        std::string text;
    };
    const std::vector<Case> cases = {
        {"hidden field", [](TextField& f) { f.setVisible(false); }, "abc"},
        {"disabled field", [](TextField& f) { f.setEnabled(false); }, "abc"},
        {"letters into a number field", [](TextField& f) { f.setInputType(TextInputType::Number); }, "12a"},
        {"a second line", [](TextField&) {}, "one\ntwo"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        log.clear();
        TextField& f = field(c.name);
        c.setUp(f);
        EXPECT_FALSE(f.type(c.text));
        EXPECT_EQ(f.text(), "");
        EXPECT_TRUE(log.empty());
        EXPECT_EQ(natives.keyboardFocus(), nullptr);
    }
    TextField& digits = field("cardNo");
    digits.setInputType(TextInputType::Number);
    EXPECT_TRUE(digits.type("4242"));
}

TEST_F(NativeFixture, DisablingOrHidingTheEditedFieldEndsEditing)
{
    TextField& f = field("code");
    f.type("x");
    // Disabling ends the editing within the call; no frame runs before the checks.
    f.setEnabled(false);
    EXPECT_EQ(natives.keyboardFocus(), nullptr);
    EXPECT_EQ(log.back(), "code:ended:x");

    f.setEnabled(true);
    // Typing again starts a second round of editing, so the last entry can show that hiding ends
    // it as well.
    f.type("xy");
    f.setVisible(false);
    frame();
    EXPECT_EQ(natives.keyboardFocus(), nullptr);
    EXPECT_EQ(log.back(), "code:ended:xy");
}

TEST_F(NativeFixture, FieldPlacedInADisplayObjectFollowsItAndGoesWithIt)
{
    Group* form = stage.root().create<Group>();
    form->setPosition(0, -110); // a scrolled form
    TextField& f = field("cardNo");
    f.placeIn(form);
    // The position is the field's centre, relative to the form: x is 160 - 100 = 60, and y is 100
    // - 15 - 110 = -25.
    EXPECT_EQ(f.contentBounds(), (Bounds{60, -25, 200, 30}));

    form->setVisible(false);
    EXPECT_FALSE(f.isShown());
    // Hiding the form hides the field in it, and a field that is not shown takes no text.
    EXPECT_FALSE(f.type("1"));
    form->setVisible(true);
    EXPECT_TRUE(f.type("1"));

    form->removeSelf();
    frame();
    // From here the field is looked up by name, since it went with its form and f must not be used
    // any more.
    EXPECT_EQ(natives.findTextField("cardNo"), nullptr);
    EXPECT_EQ(natives.keyboardFocus(), nullptr);
    EXPECT_EQ(log.back(), "cardNo:ended:1");
}

TEST_F(NativeFixture, FieldCanRemoveItselfFromItsOwnListener)
{
    // Made without field(), whose logging listener is not wanted here.
    TextField& f = natives.createTextField("once");
    f.setListener([](const TextFieldEvent& e) {
        if (e.phase == TextFieldPhase::Submitted)
            e.field.removeSelf();
    });
    f.type("done");
    // The field is removed while its own submit() is still running, so f is not touched after this
    // call.
    f.submit();
    EXPECT_EQ(natives.findTextField("once"), nullptr);
    EXPECT_TRUE(natives.textFields().empty());
    EXPECT_EQ(natives.keyboardFocus(), nullptr);
    // Runs one more frame with the field gone, so that work left over for it would show up here.
    frame();
}

TEST_F(NativeFixture, ExitAndStorePageAreRecorded)
{
    natives.openStorePage("https://store.example/app/velmora");
    natives.requestExit();
    EXPECT_EQ(exits, 1);
    EXPECT_TRUE(natives.isExitRequested());
    EXPECT_EQ(natives.openedStorePages(), (Log{"https://store.example/app/velmora"}));
}
