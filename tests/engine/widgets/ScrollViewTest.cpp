// SPDX-License-Identifier: MIT
#include "engine/widgets/ScrollView.h"

#include "engine/display/Rect.h"
#include "tests/engine/widgets/TouchScript.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace velmora::engine;
using velmora::engine::testing::Finger;

namespace {

// The tests build a scroll view on a stage, drive it with a scripted finger or scrollToPosition,
// and compare where the content ends up. Content positions are negative when scrolled right or
// down, and 0 is the top left. A touch first goes to the object under it; once the finger has
// moved past a threshold, the view takes the touch over and the object sees a cancel. The fixture
// also notes the scroll phases the view reports.
const char* phaseName(TouchPhase p)
{
    // The enum value is the index, so this order has to follow that of TouchPhase.
    static const char* names[] = {"began", "moved", "ended", "cancelled"};
    return names[static_cast<int>(p)];
}

// A 320 × 200 view over content of 640 × 1000.
struct ScrollFixture : ::testing::Test {
    Runtime runtime;
    Stage stage{runtime};
    Finger finger{stage, runtime};
    ScrollView* view = nullptr;
    std::vector<std::string> reports;

    // Replaces the view of an earlier case. Size and listener are overwritten here, so a test can
    // only choose the other options.
    ScrollView& makeView(ScrollView::Options options = {})
    {
        if (view)
            view->removeSelf();
        options.width = 320;
        options.height = 200;
        options.listener = [this](const ScrollEvent& e) {
            static const char* names[] = {"began", "moved", "ended"};
            // Repeats are folded together: a drag with ten moves adds a single "moved".
            if (reports.empty() || reports.back() != names[int(e.phase)])
                reports.push_back(names[int(e.phase)]);
        };
        view = stage.root().create<ScrollView>(stage, std::move(options));
        auto* page = view->content().create<Rect>(640, 1000);
        // Puts the page's top left corner at the content's origin, so the content spans 0 to 640
        // and 0 to 1000.
        page->setAnchor(0, 0);
        return *view;
    }
    void settle() { runtime.advance(3000); }
};

} // namespace

TEST_F(ScrollFixture, LockedAxesStayPut)
{
    struct Case {
        const char* name;
        bool horizontalDisabled;
        bool verticalDisabled;
        Point expected;
    };
    // A slow diagonal drag of (−100, −100) in steps of 10: it counts from the second step, where
    // it has passed the threshold, so the content moves by 80.
    const std::vector<Case> cases = {
        {"both axes free", false, false, {-80, -80}},
        {"horizontal locked", true, false, {0, -80}},
        {"vertical locked", false, true, {-80, 0}},
        {"both locked", true, true, {0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScrollView::Options options;
        options.horizontalScrollDisabled = c.horizontalDisabled;
        options.verticalScrollDisabled = c.verticalDisabled;
        makeView(options);
        finger.press(200, 150);
        finger.move(-100, -100, 10);
        // A finger at rest before lifting leaves no speed behind, so the position comes from the
        // drag alone.
        finger.rest(200);
        finger.lift();
        settle();
        EXPECT_EQ(view->contentPosition(), c.expected);
    }
}

TEST_F(ScrollFixture, BounceLetsTheContentPastItsEndThenSpringsBack)
{
    for (bool bounce : {true, false}) {
        SCOPED_TRACE(bounce ? "bounce" : "no bounce");
        ScrollView::Options options;
        options.bounce = bounce;
        makeView(options);
        finger.press(100, 20);
        finger.move(0, 120, 12); // counts from 20, past the threshold: a pull of 100
        EXPECT_EQ(view->contentPosition().y, bounce ? 50 : 0) << "half the pull past the top, or none";
        finger.lift();
        settle();
        EXPECT_EQ(view->contentPosition().y, 0);

        // The bottom end: content 1000 high in a 200 view stops at −800.
        view->scrollToPosition(std::nullopt, -790, 0);
        finger.press(100, 180);
        // Far more than the 10 that are left, so the content is pulled beyond -800 if bounce
        // allows it and stops there exactly if not.
        finger.move(0, -110, 10);
        if (bounce)
            EXPECT_LT(view->contentPosition().y, -800);
        else
            EXPECT_EQ(view->contentPosition().y, -800);
        finger.lift();
        settle();
        EXPECT_EQ(view->contentPosition().y, -800);
    }
}

TEST_F(ScrollFixture, ScrollToPositionMovesOverTheGivenTime)
{
    makeView();
    int arrivals = 0;
    view->scrollToPosition(std::nullopt, -110, 500, [&] { ++arrivals; });
    runtime.advance(250);
    // Only bounds are checked on the way, so the test does not depend on the shape of the easing.
    const double halfway = view->contentPosition().y;
    EXPECT_LT(halfway, 0);
    EXPECT_GT(halfway, -110);
    EXPECT_EQ(arrivals, 0);
    // Together 510 ms, a little past the 500 of the move, so the arrival has surely been
    // processed.
    runtime.advance(260);
    EXPECT_EQ(view->contentPosition(), (Point{0, -110}));
    EXPECT_EQ(arrivals, 1);
    EXPECT_EQ(reports.back(), "ended");

    view->scrollToPosition(std::nullopt, 0, 500, [&] { ++arrivals; });
    runtime.advance(100);
    finger.press(100, 100); // a touch on the way stops the move
    finger.lift();
    settle();
    // An interrupted move does not run its completion callback, so the count stays at the first
    // arrival.
    EXPECT_EQ(arrivals, 1);
    EXPECT_LT(view->contentPosition().y, 0);
}

TEST_F(ScrollFixture, DragCancelsTheContentTouchAndSuppressesItsTap)
{
    makeView();
    auto* item = view->content().create<Rect>(100, 100);
    item->setPosition(100, 100);
    std::vector<std::string> log;
    item->setTouchHandler([&](const TouchEvent& e) {
        log.push_back(phaseName(e.phase));
        return false; // lets the view scroll
    });
    int taps = 0;
    item->setTapHandler([&](const TapEvent&) {
        ++taps;
        return true;
    });

    finger.press(100, 100);
    // Two steps of 2 stay below the threshold: the item sees both moves and then the end.
    finger.move(0, 4, 2);
    finger.lift();
    EXPECT_EQ(log, (std::vector<std::string>{"began", "moved", "moved", "ended"}));
    EXPECT_EQ(taps, 1) << "a touch that was not dragged reaches the content as a tap";

    log.clear();
    finger.press(100, 120);
    finger.move(0, -60, 6); // the first step of 10 is not yet a drag
    finger.lift();
    // The second step passes the threshold, so the item gets a cancel in place of further moves,
    // and the lift is no tap.
    EXPECT_EQ(log, (std::vector<std::string>{"began", "moved", "cancelled"}));
    EXPECT_EQ(taps, 1);
    // Four of the six steps of 10 count, which gives about -40.
    EXPECT_LT(view->contentPosition().y, -30);
}

TEST_F(ScrollFixture, ContentThatConsumesItsTouchCanHandTheDragOver)
{
    makeView();
    auto* button = view->content().create<Rect>(100, 100);
    button->setPosition(100, 100);
    bool handedOver = false;
    button->setTouchHandler([&](const TouchEvent& e) {
        // With the focus, the button receives the following moves wherever the finger goes, so the
        // view cannot take the drag by itself.
        if (e.phase == TouchPhase::Began)
            stage.setFocus(button, e.id);
        // The flag keeps the handover from being asked for again once it has succeeded.
        if (e.phase == TouchPhase::Moved && !handedOver && std::abs(e.y - e.yStart) > 10)
            handedOver = enclosingScrollable(*button)->takeFocus(e);
        return true;
    });
    finger.press(100, 120);
    finger.move(0, -60, 6);
    finger.rest(200);
    finger.lift();
    EXPECT_TRUE(handedOver);
    EXPECT_LT(view->contentPosition().y, -30);
    EXPECT_EQ(reports.front(), "began");
}

TEST_F(ScrollFixture, BottomMarginExtendsTheScrollRange)
{
    ScrollView::Options options;
    options.bounce = false;
    options.bottomMargin = 48;
    makeView(options);
    finger.press(100, 190);
    finger.move(0, -2000, 20);
    finger.lift();
    settle();
    // The margin is added to the content height before the view height is taken off: 848. With
    // bounce off, the drag of 2000 stops exactly there.
    EXPECT_EQ(view->contentPosition().y, -(1000 + 48 - 200));
}
