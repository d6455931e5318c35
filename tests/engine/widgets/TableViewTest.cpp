// SPDX-License-Identifier: MIT
#include "engine/widgets/TableView.h"

#include "engine/display/Line.h"
#include "engine/display/Text.h"
#include "tests/engine/widgets/TouchScript.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

using namespace velmora::engine;
using velmora::engine::testing::Finger;

namespace {

// The tests fill a table with numbered rows, touch it with a scripted finger and check the scroll
// offset, the reported row phases and which rows exist as display objects. Rows are drawn through
// onRowRender when they come near the view and dropped when they leave it, so a row may be drawn
// more than once. The offset is 0 at the top and negative further down. A touch begins as a press
// on a row and ends as a tap, release, swipe or cancel, unless the list is gliding or an object in
// the row keeps the touch.
const char* phaseName(RowTouchPhase p)
{
    switch (p) {
    case RowTouchPhase::Press:
        return "press";
    case RowTouchPhase::Release:
        return "release";
    case RowTouchPhase::Tap:
        return "tap";
    case RowTouchPhase::Cancel:
        return "cancel";
    case RowTouchPhase::SwipeLeft:
        return "swipeLeft";
    case RowTouchPhase::SwipeRight:
        return "swipeRight";
    }
    return "?";
}

// Counts everything below the group at any depth, without the group itself, so that objects left
// behind inside rows are noticed too.
std::size_t countObjects(const Group& group)
{
    std::size_t n = 0;
    for (std::size_t i = 0; i < group.numChildren(); ++i) {
        ++n;
        if (auto* g = dynamic_cast<const Group*>(group.child(i)))
            n += countObjects(*g);
    }
    return n;
}

// A 200-high list of 40-high rows at the top left of the stage; each row shows its number.
struct TableFixture : ::testing::Test {
    Runtime runtime;
    Stage stage{runtime};
    Finger finger{stage, runtime};
    std::vector<std::string> touches;
    std::map<std::size_t, int> renders;
    TableView* table = nullptr;

    // Overwrites the geometry and both callbacks, so only the other options reach the table. Each
    // row carries its insertion number as n, which stays with the row when its index changes.
    TableView& makeTable(std::size_t rows, TableView::Options options = {})
    {
        options.left = 0;
        options.top = 0;
        options.width = 320;
        options.height = 200;
        options.onRowRender = [this](const RowRenderEvent& e) {
            // Counted by index, so a test can tell a row drawn once from one drawn again.
            ++renders[e.index];
            e.row.create<Text>(stage.fonts(), "row " + std::to_string(e.params.number("n")), "", 14);
        };
        options.onRowTouch = [this](const RowTouchEvent& e) {
            touches.push_back(std::string(phaseName(e.phase)) + ":" + std::to_string(e.index));
        };
        // The callbacks are in place before rows are inserted, because rows near the top may be
        // drawn as they arrive.
        table = stage.root().create<TableView>(stage, std::move(options));
        for (std::size_t i = 0; i < rows; ++i) {
            RowOptions row;
            row.height = 40;
            row.params.set("n", double(i));
            table->insertRow(std::move(row));
        }
        return *table;
    }
    void settle() { runtime.advance(3000); }
};

} // namespace

TEST_F(TableFixture, OnlyRowsNearTheViewExistAsObjects)
{
    makeTable(1000);
    // 200 in view and half a view above and below: rows 0..7 (0 to 300).
    EXPECT_EQ(table->renderedRowCount(), 8u);
    const std::size_t objectsAtStart = countObjects(*table);

    // Scroll down through a long stretch, lifting and settling several times.
    for (int i = 0; i < 5; ++i) {
        finger.press(160, 180);
        finger.move(0, -150, 10);
        finger.rest(200); // the finger rests: no glide
        finger.lift();
    }
    // Five drags of 150 make 750; the bound leaves room for what each one spends on reaching the
    // drag threshold.
    EXPECT_LT(table->contentOffset(), -600);
    EXPECT_EQ(table->rowView(0), nullptr);
    // A band of 400 (the view and its margins) touches at most 11 rows of 40.
    EXPECT_LE(table->renderedRowCount(), 11u);
    // At most three rows more than the eight at the start, with up to four objects allowed for
    // each.
    EXPECT_LE(countObjects(*table), objectsAtStart + 3 * 4) << "display objects must not pile up";
    // The row at the view's top edge: an offset of -680 gives 680 / 40 = 17.
    const std::size_t firstShown = std::size_t(-table->contentOffset() / 40);
    EXPECT_NE(table->rowView(firstShown), nullptr);
    // Drawn once although several drags went by, so a row is not redrawn while it stays near the
    // view.
    EXPECT_EQ(renders[firstShown], 1);

    table->scrollToY(0, 0);
    EXPECT_NE(table->rowView(0), nullptr);
    EXPECT_EQ(renders[0], 2) << "a row drawn again when it comes back into view";
    // Row 900 begins at 36000, far below anything reached here.
    EXPECT_EQ(renders.count(900), 0u) << "rows never near the view are never drawn";
}

TEST_F(TableFixture, RowTouchPhases)
{
    struct Case {
        const char* name;
        double dx, dy;
        double holdMs;
        bool locked;
        std::vector<std::string> expected;
        bool scrolls;
    };
    // Row 1 spans 40 to 80 and the press lands at 60. On a locked list a drag of -20 ends at 40,
    // still inside the row, so it is a release; -60 ends at 0, over row 0, so it is a cancel.
    const std::vector<Case> cases = {
        {"quick touch in place is a tap", 0, 0, 50, false, {"press:1", "tap:1"}, false},
        {"long touch in place is a release", 0, 0, 800, false, {"press:1", "release:1"}, false},
        {"small wobble is still a tap", 4, 5, 50, false, {"press:1", "tap:1"}, false},
        {"vertical drag cancels the row and scrolls", 0, -60, 50, false, {"press:1", "cancel:1"}, true},
        {"sideways move to the left is a swipe", -40, 3, 50, false, {"press:1", "swipeLeft:1"}, false},
        {"sideways move to the right is a swipe", 40, 3, 50, false, {"press:1", "swipeRight:1"}, false},
        {"drag on a locked list keeps the row", 0, -20, 50, true, {"press:1", "release:1"}, false},
        {"lifting over another row cancels", 0, -60, 50, true, {"press:1", "cancel:1"}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        touches.clear();
        if (table)
            table->removeSelf();
        TableView::Options options;
        options.locked = c.locked;
        makeTable(20, options);
        finger.press(160, 60); // row 1
        // Without a distance no move is sent at all, so the first two cases are a bare press and
        // lift.
        if (c.dx != 0 || c.dy != 0)
            finger.move(c.dx, c.dy, 4);
        finger.rest(c.holdMs);
        finger.lift();
        EXPECT_EQ(touches, c.expected);
        // Read before settling, while the list is where the drag left it; a swipe or a locked list
        // must not have moved it.
        EXPECT_EQ(table->contentOffset() != 0, c.scrolls);
        settle();
    }
}

TEST_F(TableFixture, PressedRowShowsItsOverColour)
{
    makeTable(3);
    finger.press(160, 20);
    // The first child of a row is its background, which carries the press colour.
    auto* background = table->rowView(0)->child(0);
    EXPECT_EQ(background->fillColor(), RowOptions{}.overColor);
    finger.move(0, 40, 4); // a drag cancels the press
    EXPECT_EQ(background->fillColor(), RowOptions{}.rowColor);
    finger.lift();
}

TEST_F(TableFixture, GlideAfterAFlickThenRest)
{
    makeTable(200);
    finger.press(160, 180);
    finger.move(0, -100, 5, 10); // fast: 1 unit per ms
    finger.lift();
    // Taken right at the lift, so the difference measured below is the glide alone.
    const double atLift = table->contentOffset();
    EXPECT_TRUE(table->isScrolling());
    runtime.advance(200);
    EXPECT_LT(table->contentOffset(), atLift - 50) << "the list glides on after the finger";
    settle();
    EXPECT_FALSE(table->isScrolling());
    const double rest = table->contentOffset();
    // A further second must change nothing, which shows that the list has really come to rest.
    runtime.advance(1000);
    EXPECT_EQ(table->contentOffset(), rest);
    // 200 rows of 40 in a view of 200 leave 7800 to scroll, and the glide may not end beyond that.
    EXPECT_GE(rest, -(200 * 40 - 200));
}

TEST_F(TableFixture, PullPastTheTopSpringsBackWithBounceOnly)
{
    for (bool bounce : {true, false}) {
        SCOPED_TRACE(bounce ? "bounce" : "no bounce");
        if (table)
            table->removeSelf();
        TableView::Options options;
        options.bounce = bounce;
        makeTable(20, options);
        finger.press(160, 20);
        finger.move(0, 80, 8);
        // Checked while the finger is still down; after the lift both variants must be back at 0.
        if (bounce)
            EXPECT_GT(table->contentOffset(), 0);
        else
            EXPECT_EQ(table->contentOffset(), 0);
        finger.lift();
        settle();
        EXPECT_EQ(table->contentOffset(), 0);
    }
}

TEST_F(TableFixture, ShortListDoesNotScrollPastItsEnd)
{
    makeTable(3); // 120 high in a 200 view
    finger.press(160, 100);
    finger.move(0, -100, 8);
    finger.lift();
    settle();
    EXPECT_EQ(table->contentOffset(), 0);
}

TEST_F(TableFixture, DeletingTheTouchedRowFromItsOwnTap)
{
    makeTable(5);
    // This test needs its own touch callback, so the fixture's table is taken away and another one
    // is built below.
    table->removeSelf();
    TableView::Options options;
    options.left = 0;
    options.top = 0;
    options.width = 320;
    options.height = 200;
    options.onRowTouch = [this](const RowTouchEvent& e) {
        touches.push_back(phaseName(e.phase));
        // The row is deleted while its own tap is still being reported, so the table has to cope
        // with losing it inside the callback.
        if (e.phase == RowTouchPhase::Tap)
            e.table.deleteRow(e.index);
    };
    table = stage.root().create<TableView>(stage, std::move(options));
    for (int i = 0; i < 5; ++i) {
        // The height keeps its default of 40; both the press at 60 and the y expected below depend
        // on it.
        RowOptions row;
        row.params.set("n", i);
        table->insertRow(std::move(row));
    }
    finger.press(160, 60); // row 1
    finger.lift();
    // Stops here on failure, because the next checks read row 1.
    ASSERT_EQ(table->numRows(), 4u);
    // Numbers 0, 2, 3, 4 are left, so index 1 now holds the former row 2.
    EXPECT_EQ(table->rowParams(1).number("n"), 2) << "the rows below move up";
    EXPECT_EQ(table->rowView(1)->y(), 40);
    EXPECT_EQ(touches, (std::vector<std::string>{"press", "tap"}));

    table->deleteAllRows();
    EXPECT_EQ(table->numRows(), 0u);
    EXPECT_EQ(table->renderedRowCount(), 0u);
}

TEST_F(TableFixture, DeletingRowsOfAScrolledListKeepsItWithinItsEnd)
{
    makeTable(20);
    // 20 rows of 40 less the view of 200 make 600, so this is the very end of the list.
    table->scrollToY(-600, 0);
    EXPECT_EQ(table->contentOffset(), -600);
    // Deleting index 0 each time works because the rows below move up. The content shrinks to 400,
    // so the offset has to be drawn back from -600 to -200.
    for (int i = 0; i < 10; ++i)
        table->deleteRow(0);
    EXPECT_EQ(table->contentOffset(), -(10 * 40 - 200));
}

TEST_F(TableFixture, SeparatorLinesAndScrollBarFollowTheOptions)
{
    struct Case {
        const char* name;
        bool noLines;
        bool hideScrollBar;
    };
    for (const Case c : {Case{"lines and bar", false, false}, Case{"neither", true, true}}) {
        SCOPED_TRACE(c.name);
        if (table)
            table->removeSelf();
        TableView::Options options;
        options.noLines = c.noLines;
        options.hideScrollBar = c.hideScrollBar;
        makeTable(30, options);
        Group* row = table->rowView(0);
        bool hasLine = false;
        // Looks at the row's direct children; the cast gives null for an object that is not a
        // Line.
        for (std::size_t i = 0; i < row->numChildren(); ++i)
            hasLine = hasLine || dynamic_cast<Line*>(row->child(i));
        EXPECT_EQ(hasLine, !c.noLines);
        EXPECT_FALSE(table->isScrollBarShown()) << "no bar at rest";
        finger.press(160, 150);
        finger.move(0, -50, 5);
        // The finger is still down here: the bar shows during a scroll and is gone again once the
        // list has settled.
        EXPECT_EQ(table->isScrollBarShown(), !c.hideScrollBar);
        finger.rest(200);
        finger.lift();
        settle();
        EXPECT_FALSE(table->isScrollBarShown());
    }
}

TEST_F(TableFixture, TouchOnAGlidingListOnlyStopsIt)
{
    makeTable(200);
    finger.press(160, 180);
    finger.move(0, -100, 5, 10);
    finger.lift();
    runtime.advance(50);
    ASSERT_TRUE(table->isScrolling());
    // The flick itself pressed and cancelled a row, so those entries are dropped before the second
    // touch.
    touches.clear();
    finger.press(160, 100);
    // The press has already stopped the glide, and the offset must still be this one half a second
    // after the lift.
    const double caught = table->contentOffset();
    finger.lift();
    runtime.advance(500);
    EXPECT_TRUE(touches.empty());
    EXPECT_EQ(table->contentOffset(), caught);
}

TEST_F(TableFixture, ButtonInARowHandsItsDragToTheList)
{
    makeTable(30);
    Group* row = table->rowView(2);
    auto* button = row->create<Text>(stage.fonts(), "button", "", 14);
    // The position is within the row: row 2 begins at 80, so the button lies at y 100, where the
    // finger presses.
    button->setPosition(160, 20);
    std::vector<std::string> buttonLog;
    button->setTouchHandler([&](const TouchEvent& e) {
        // Taking the focus keeps the touch with the button until it gives it away.
        if (e.phase == TouchPhase::Began)
            stage.setFocus(button, e.id);
        if (e.phase == TouchPhase::Moved && std::abs(e.y - e.yStart) > Scrollable::DragThreshold) {
            buttonLog.push_back("handed over");
            // After the handover the list receives the moves, so the button logs this once
            // although the finger goes on.
            return enclosingScrollable(*button)->takeFocus(e);
        }
        return true;
    });
    finger.press(160, 100);
    finger.move(0, -60, 6);
    finger.rest(200);
    finger.lift();
    EXPECT_EQ(buttonLog, (std::vector<std::string>{"handed over"}));
    // The list scrolls with the rest of the same drag, and the finger need not be lifted first.
    EXPECT_LT(table->contentOffset(), -30);
    EXPECT_TRUE(touches.empty()) << "the row never saw the touch";
}
