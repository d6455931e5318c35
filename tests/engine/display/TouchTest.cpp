// SPDX-License-Identifier: MIT
#include "engine/display/Container.h"
#include "engine/display/Rect.h"
#include "engine/display/Stage.h"
#include "engine/runtime/Runtime.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace velmora::engine;

namespace {
// A stage with a log of which object got which phase.
struct TouchFixture : ::testing::Test {
    // Declared before the stage, which is built from it: members are initialised in this order and
    // destroyed in reverse, so the runtime outlives the stage.
    Runtime runtime;
    Stage stage{runtime};
    std::vector<std::string> log;

    // Adds a rectangle whose handler logs "id:phase" and answers with `consume`: true ends the
    // touch there, false lets it go on to what lies beneath.
    Rect* addRect(Group& parent, const std::string& id, double x, double y, double w, double h, bool consume)
    {
        Rect* r = parent.create<Rect>(w, h);
        r->setId(id);
        r->setPosition(x, y);
        // `id` and `consume` are captured by copy because the handler runs long after this call
        // has returned.
        r->setTouchHandler([this, id, consume](const TouchEvent& e) {
            // Indexed by the numeric value of the phase, so the order of the names has to follow
            // that of TouchPhase.
            static const char* names[] = {"began", "moved", "ended", "cancelled"};
            log.push_back(id + ":" + names[static_cast<int>(e.phase)]);
            return consume;
        });
        return r;
    }
};
} // namespace

TEST_F(TouchFixture, TopMostConsumingObjectTakesTheTouch)
{
    addRect(stage.root(), "below", 100, 100, 100, 100, true);
    addRect(stage.root(), "above", 100, 100, 50, 50, true);
    // Positions are centres: "below" covers 50..150 and "above" 75..125. Both contain 100, but 140
    // lies on "below" alone. The second touch has its own id and so starts independently of the
    // first.
    stage.touch(TouchPhase::Began, 100, 100);
    stage.touch(TouchPhase::Began, 140, 140, 1);
    EXPECT_EQ(log, (std::vector<std::string>{"above:began", "below:began"}));
}

TEST_F(TouchFixture, UnconsumedTouchPassesBeneath)
{
    addRect(stage.root(), "below", 100, 100, 100, 100, true);
    addRect(stage.root(), "middle", 100, 100, 100, 100, false);
    // This one and "clear" lie on top and would consume the touch, so the log shows that invisible
    // and fully transparent objects are passed over.
    Rect* top = addRect(stage.root(), "hidden", 100, 100, 100, 100, true);
    top->setVisible(false);
    Rect* clear = addRect(stage.root(), "clear", 100, 100, 100, 100, true);
    clear->setAlpha(0);
    stage.touch(TouchPhase::Began, 100, 100);
    EXPECT_EQ(log, (std::vector<std::string>{"middle:began", "below:began"}));

    log.clear();
    // Lets the object take touches in spite of its alpha of 0. It consumes the next one, so
    // "middle" is no longer asked.
    clear->setHitTestable(true);
    stage.touch(TouchPhase::Began, 100, 100, 1);
    EXPECT_EQ(log, (std::vector<std::string>{"clear:began"}));
}

TEST_F(TouchFixture, GroupHearsWhatItsChildrenDoNotConsume)
{
    Group* group = stage.root().create<Group>();
    // Logging the target's kind shows whom the event names: the group's handler has to see the
    // group itself as target, although the touch landed on the child.
    group->setTouchHandler([this](const TouchEvent& e) {
        log.push_back("group:" + e.target->kind());
        return true;
    });
    addRect(*group, "child", 50, 50, 20, 20, false);
    stage.touch(TouchPhase::Began, 50, 50);
    stage.touch(TouchPhase::Began, 200, 200, 1); // beside the child: the group has no area of its own
    EXPECT_EQ(log, (std::vector<std::string>{"child:began", "group:group"}));
}

TEST_F(TouchFixture, FocusSendsLaterPhasesToTheFocusedObjectOnly)
{
    addRect(stage.root(), "other", 250, 250, 100, 100, true);
    Rect* button = addRect(stage.root(), "button", 50, 50, 40, 40, true);
    // Replaces the handler set by addRect, so the log gets a bare "button" without a phase.
    button->setTouchHandler([&](const TouchEvent& e) {
        log.push_back("button");
        // Focus is taken per touch id, here 3. The later phases at 250, 250 lie over "other" and
        // still go to the button.
        if (e.phase == TouchPhase::Began)
            stage.setFocus(e.target, e.id);
        return true;
    });
    stage.touch(TouchPhase::Began, 50, 50, 3);
    stage.touch(TouchPhase::Moved, 250, 250, 3);
    stage.touch(TouchPhase::Ended, 250, 250, 3);
    EXPECT_EQ(log, (std::vector<std::string>{"button", "button", "button"}));
    EXPECT_EQ(stage.focus(3), nullptr) << "the focus ends with its touch";

    log.clear();
    // Reuses id 3: with the earlier touch ended, the new one is hit-tested again and finds
    // "other".
    stage.touch(TouchPhase::Began, 250, 250, 3);
    EXPECT_EQ(log, (std::vector<std::string>{"other:began"}));
}

TEST_F(TouchFixture, ReleasedFocusReturnsToHitTesting)
{
    Rect* button = addRect(stage.root(), "button", 50, 50, 40, 40, true);
    addRect(stage.root(), "other", 250, 250, 100, 100, true);
    // Focus is set before a touch exists. Id 0 is the one touch() uses when none is given, so the
    // next begin goes to the button although it lies over "other".
    stage.setFocus(button, 0);
    stage.touch(TouchPhase::Began, 250, 250);
    // A null object releases the focus of that id in the middle of the touch.
    stage.setFocus(nullptr, 0);
    stage.touch(TouchPhase::Moved, 250, 250);
    EXPECT_EQ(log, (std::vector<std::string>{"button:began", "other:moved"}));
}

TEST_F(TouchFixture, ContainerClipsHitsOnItsChildren)
{
    Container* box = stage.root().create<Container>(100, 100);
    box->setPosition(100, 100);                   // covers 50..150
    addRect(*box, "inside", 0, 60, 40, 60, true); // spans 30..90 inside: half of it is clipped away
    // In stage units the child is centred on 160 and spans 130..190. 170 lies on it but past the
    // container's edge at 150; 140 lies within both.
    stage.touch(TouchPhase::Began, 100, 170);
    EXPECT_TRUE(log.empty());
    stage.touch(TouchPhase::Began, 100, 140, 1);
    EXPECT_EQ(log, (std::vector<std::string>{"inside:began"}));
}

TEST_F(TouchFixture, ObjectRemovingItselfDuringItsTouch)
{
    addRect(stage.root(), "below", 100, 100, 100, 100, true);
    Rect* doomed = addRect(stage.root(), "doomed", 100, 100, 50, 50, false);
    int calls = 0;
    // The handler takes the focus and then destroys its own object while still running, so the
    // stage must not use the object afterwards, neither for this touch nor for later phases.
    doomed->setTouchHandler([&](const TouchEvent& e) {
        ++calls;
        stage.setFocus(e.target, e.id);
        e.target->removeSelf();
        return false;
    });
    stage.touch(TouchPhase::Began, 100, 100);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(log, (std::vector<std::string>{"below:began"})) << "unconsumed, the touch goes on beneath";
    EXPECT_EQ(stage.root().numChildren(), 1u);
    EXPECT_EQ(stage.focus(0), nullptr) << "a destroyed object holds no focus";
    // With the focus gone, the end is hit-tested and reaches "below".
    stage.touch(TouchPhase::Ended, 100, 100);
    EXPECT_EQ(log, (std::vector<std::string>{"below:began", "below:ended"}));
}

TEST_F(TouchFixture, RemovedAndHiddenObjectsGetNothingThroughFocus)
{
    Rect* button = addRect(stage.root(), "button", 50, 50, 40, 40, true);
    stage.setFocus(button, 0);
    stage.touch(TouchPhase::Began, 50, 50);
    // The button keeps its place under the touch, so being hidden is the sole reason the move does
    // not arrive.
    button->setVisible(false);
    stage.touch(TouchPhase::Moved, 50, 50);
    EXPECT_EQ(log, (std::vector<std::string>{"button:began"}));
    // Holding the result in `taken` keeps `button` usable after it has left the tree.
    auto taken = stage.root().take(button);
    // Shown again, so that it is the absence from the tree, not the visibility, that keeps the
    // last phase away.
    button->setVisible(true);
    stage.touch(TouchPhase::Ended, 50, 50);
    EXPECT_EQ(log, (std::vector<std::string>{"button:began"}));
}

TEST_F(TouchFixture, TapNeedsBeginAndEndOnTheObjectCloseInPlaceAndTime)
{
    struct Row {
        const char* name;
        double endX;
        double heldMs;
        bool taps;
    };
    // The rows fix points on either side of each limit, not the limits: 6 units and 50 ms still
    // tap, 30 units or 800 ms do not.
    const Row rows[] = {
        {"quick and still", 100, 50, true},
        {"moved a little", 106, 50, true},
        {"moved too far", 130, 50, false},
        {"held too long", 100, 800, false},
    };
    Rect* r = stage.root().create<Rect>(100, 100);
    // Covers 50..150, so the end at 130 is still on the object: there the distance moved rules out
    // the tap, not leaving the object.
    r->setPosition(100, 100);
    int taps = 0;
    r->setTapHandler([&](const TapEvent& e) {
        ++taps;
        // The second row's tap ends 50 ms after the first one's and still has to count as a single
        // tap.
        EXPECT_EQ(e.numTaps, 1);
        return true;
    });
    for (const Row& row : rows) {
        taps = 0;
        stage.touch(TouchPhase::Began, 100, 100);
        // Moves the runtime's own clock, so holding for 800 ms costs no real waiting.
        runtime.advance(row.heldMs);
        stage.touch(TouchPhase::Moved, row.endX, 100);
        stage.touch(TouchPhase::Ended, row.endX, 100);
        EXPECT_EQ(taps, row.taps ? 1 : 0) << row.name;
    }
    taps = 0;
    // Same place and no time passed, so the cancelled phase alone prevents the tap.
    stage.touch(TouchPhase::Began, 100, 100);
    stage.touch(TouchPhase::Cancelled, 100, 100);
    EXPECT_EQ(taps, 0) << "a cancelled touch is no tap";
}
