// SPDX-License-Identifier: MIT
#include "app/ui/SlideButton.h"

#include "tests/app/ui/UiFixture.h"

#include <vector>

namespace velmora::app {
namespace {

using engine::Point;
using engine::TouchPhase;

// Taps and drags on/off switches and checks their state, their callback and the family event that
// switches send to one another. The state changes during the touch, while the callback waits for
// the end of the knob's slide, so tests advance the clock around SwitchTime. The same event is
// both sent and obeyed by the switches: a false flag locks those that are ON and a true flag frees
// them all. Two vectors record the callbacks and the family events in order.
class SlideButtonTest : public test::UiFixture {
protected:
    std::vector<bool> calls;
    std::vector<bool> familyEvents;
    // Declared after familyEvents, so it is destroyed first and cannot write into a vector that is
    // already gone.
    engine::Subscription family{ui.events(), events::activateSlideButton, [this](const engine::Event& e) {
                                    familyEvents.push_back(e.fields.flag("dissable"));
                                }};

    // Every switch made here listens to the same event name, which makes all of them one family.
    SlideButton* place(const std::string& id, double y = 240, std::string type = {})
    {
        SlideButton::Options o;
        o.type = std::move(type);
        o.callback = [this](bool state) {
            calls.push_back(state);
        };
        o.onBegan = [] {
        };
        o.eventListenerName = events::activateSlideButton;
        auto* button = ui.screens().create<SlideButton>(ui, std::move(o));
        button->setId(id);
        button->setPosition(160, y);
        return button;
    }
    // A point given relative to the switch's centre: negative dx is the left half, positive dx the
    // right half.
    Point at(const std::string& id, double dx, double dy = 0)
    {
        const Point c = centreOf(id);
        return {c.x + dx, c.y + dy};
    }
    void drag(std::vector<Point> path)
    {
        touch(TouchPhase::Began, path.front());
        for (std::size_t i = 1; i < path.size(); ++i)
            touch(TouchPhase::Moved, path[i]);
        touch(TouchPhase::Ended, path.back());
    }
};

TEST_F(SlideButtonTest, KnobRestsInsideTheOnBackground)
{
    for (const char* type : {"", "dark"}) {
        SlideButton* s = place(std::string("switch-") + type, 240, type);
        // Child 1 is the ON background and child 2 the knob. The knob's position is measured
        // against that background even while it is transparent.
        const engine::Bounds on = s->child(1)->contentBounds();
        EXPECT_NEAR(s->child(2)->contentBounds().x, on.x + 3, 1e-9) << type;
        EXPECT_DOUBLE_EQ(s->child(1)->alpha(), 0);
        // The second argument makes the change immediate, so the bounds can be read without
        // advancing the clock.
        s->setState(true, true);
        // The gaps differ: 3 units on the left when OFF, 2 on the right when ON.
        EXPECT_NEAR(s->child(2)->contentBounds().right(), on.right() - 2, 1e-9) << type;
        EXPECT_DOUBLE_EQ(s->child(1)->alpha(), 1);
        // Removed so that the next style is tested with no other switch at the same place.
        s->removeSelf();
    }
}

// The half that is tapped and the state before the tap.
struct TapCase {
    const char* name;
    double dx;
    bool startOn;
};

class SwitchTapTest : public SlideButtonTest, public ::testing::WithParamInterface<TapCase> {};

TEST_P(SwitchTapTest, TapOnEitherHalfTogglesAfterTheSlide)
{
    SlideButton* s = place("switch");
    s->setState(GetParam().startOn, true);
    const Point p = at("switch", GetParam().dx);
    touch(TouchPhase::Began, p);
    touch(TouchPhase::Ended, p);
    // The new state can be read right after the release, while the knob is still moving.
    EXPECT_EQ(s->getState(), !GetParam().startOn);
    advance(SlideButton::SwitchTime - 20);
    EXPECT_TRUE(calls.empty());
    // Together with the step before, this reaches SwitchTime + 20. The callback therefore ran
    // within the 40 ms around the slide's end, and only once.
    advance(40);
    EXPECT_EQ(calls, std::vector<bool>{!GetParam().startOn});
    EXPECT_DOUBLE_EQ(s->child(1)->alpha(), GetParam().startOn ? 0 : 1);
}

// All four combinations give the opposite state: a tap toggles and does not choose the side that
// was touched.
INSTANTIATE_TEST_SUITE_P(Halves, SwitchTapTest,
                         ::testing::Values(TapCase{"LeftHalfOff", -15, false},
                                           TapCase{"RightHalfOff", 15, false},
                                           TapCase{"LeftHalfOn", -15, true},
                                           TapCase{"RightHalfOn", 15, true}),
                         [](const auto& row) { return std::string(row.param.name); });

struct DragCase {
    const char* name;
    bool startOn;
    std::vector<Point> path; // offsets from the switch's centre
    bool endsOn;
    std::vector<bool> family; // family events after the touch's beginning
    std::vector<bool> callbacks;
};

class SwitchDragTest : public SlideButtonTest, public ::testing::WithParamInterface<DragCase> {};

TEST_P(SwitchDragTest, DragsSwitchAsTheFingerCrossesTheCentre)
{
    const DragCase& c = GetParam();
    SlideButton* s = place("switch");
    s->setState(c.startOn, true);
    std::vector<Point> path;
    for (const Point& offset : c.path)
        path.push_back(at("switch", offset.x, offset.y));
    touch(TouchPhase::Began, path.front());
    // A touch on an ON switch already sends a family event when it begins. Clearing here leaves
    // only what the drag itself causes.
    familyEvents.clear();
    for (std::size_t i = 1; i < path.size(); ++i)
        touch(TouchPhase::Moved, path[i]);
    touch(TouchPhase::Ended, path.back());
    advance(SlideButton::SwitchTime + 20);
    EXPECT_EQ(s->getState(), c.endsOn);
    EXPECT_EQ(familyEvents, c.family);
    EXPECT_EQ(calls, c.callbacks);
}

// BackAndForth crosses the centre three times but expects two family events and one callback, so a
// crossing alone reports nothing. In the last two cases the finger leaves the box before it
// crosses, which ends the touch: the later crossing changes no state and sends no report.
INSTANTIATE_TEST_SUITE_P(
    Paths, SwitchDragTest,
    ::testing::Values(
        // On release the drag reports the state; the slide's end reports it again with the callback.
        DragCase{"OffDraggedRight", false, {{-15, 0}, {-5, 0}, {10, 0}}, true, {true, true}, {true}},
        DragCase{"OnDraggedLeft", true, {{15, 0}, {-10, 0}}, false, {false, false}, {false}},
        DragCase{"BackAndForth", false, {{-15, 0}, {10, 0}, {-10, 0}, {12, 0}}, true, {true, true}, {true}},
        DragCase{"LeavesTheBoxThenCrosses", false, {{-15, 0}, {-15, 60}, {15, 60}}, false, {}, {}},
        DragCase{"FarSideAfterLeavingTheBoxUnchanged", true, {{20, 0}, {75, 0}, {-40, 0}}, true, {}, {}}),
    [](const auto& row) { return std::string(row.param.name); });

TEST_F(SlideButtonTest, SetStateImmediateIsSilentAndAnimatedAlwaysReports)
{
    SlideButton* s = place("switch");
    // An immediate change sends neither callback nor family event, even after the time a slide
    // would take.
    s->setState(true, true);
    advance(SlideButton::SwitchTime + 20);
    EXPECT_TRUE(calls.empty());
    EXPECT_TRUE(familyEvents.empty());

    s->setState(true); // no change, still reported
    advance(SlideButton::SwitchTime - 20);
    EXPECT_TRUE(calls.empty());
    advance(40);
    EXPECT_EQ(calls, std::vector<bool>{true});
    EXPECT_EQ(familyEvents, std::vector<bool>{true});
}

TEST_F(SlideButtonTest, FamilyEventLocksTheOnSwitchesAndFreesThemAll)
{
    SlideButton* on = place("on", 160);
    SlideButton* other = place("otherOn", 240);
    SlideButton* off = place("off", 320);
    on->setState(true, true);
    other->setState(true, true);

    // The false flag locks only switches that are ON, so the OFF one can still be used.
    ui.events().dispatch(events::activateSlideButton, {{"dissable", false}});
    EXPECT_FALSE(on->isActive());
    EXPECT_FALSE(other->isActive());
    EXPECT_TRUE(off->isActive());
    // Tapped while the lock holds, so it has to keep its ON state. The OFF switch tapped next must
    // turn ON as usual.
    tap("on");
    tap("off");
    advance(SlideButton::SwitchTime + 20);
    EXPECT_TRUE(on->getState());
    EXPECT_TRUE(off->getState());

    ui.events().dispatch(events::activateSlideButton, {{"dissable", true}});
    EXPECT_TRUE(on->isActive());
    EXPECT_TRUE(other->isActive());
    EXPECT_TRUE(off->isActive());
}

TEST_F(SlideButtonTest, TouchOnAnOnSwitchLocksTheOthersButNotItself)
{
    SlideButton* touched = place("touched", 160);
    SlideButton* other = place("other", 240);
    touched->setState(true, true);
    other->setState(true, true);
    const Point p = at("touched", 15);
    touch(TouchPhase::Began, p);
    // The touched switch is ON as well and receives its own event, but it must stay active or it
    // could not finish the touch.
    EXPECT_TRUE(touched->isActive());
    EXPECT_FALSE(other->isActive());
    EXPECT_EQ(familyEvents, std::vector<bool>{false});
    touch(TouchPhase::Ended, p);
    advance(SlideButton::SwitchTime + 20);
    // Switched OFF: its own report locks the ON ones again.
    EXPECT_FALSE(touched->getState());
    // The first false is sent when the touch begins, the second when the slide to OFF ends.
    EXPECT_EQ(familyEvents, (std::vector<bool>{false, false}));
    EXPECT_FALSE(other->isActive());
}

TEST_F(SlideButtonTest, InactiveSwitchLetsTheTouchThrough)
{
    SlideButton* s = place("switch");
    s->deactivate();
    tap("switch");
    advance(SlideButton::SwitchTime + 20);
    EXPECT_FALSE(s->getState());
    EXPECT_TRUE(calls.empty());
    // No focus was taken, so the tap was never held by the inactive switch.
    EXPECT_EQ(stage().focus(0), nullptr);
}

TEST_F(SlideButtonTest, SecondTouchEndsTheFirst)
{
    SlideButton* s = place("switch");
    touch(TouchPhase::Began, at("switch", -15), 1);
    touch(TouchPhase::Began, at("switch", -10), 2);
    // The second finger completes the first touch as a tap, so the switch is ON before either
    // finger is lifted.
    EXPECT_TRUE(s->getState());
    touch(TouchPhase::Ended, at("switch", -10), 1);
    advance(SlideButton::SwitchTime + 20);
    // The late release of the first finger must not toggle the switch back or report a second
    // time.
    EXPECT_EQ(calls, std::vector<bool>{true});
}

} // namespace
} // namespace velmora::app
