// SPDX-License-Identifier: MIT
#include "engine/widgets/PickerWheel.h"

#include "tests/engine/widgets/TouchScript.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace velmora::engine;
using velmora::engine::testing::Finger;

namespace {

// A scripted finger presses, drags and flicks wheels on a stage, and the tests read the selected
// rows back once the motion has settled. The fixture builds a wheel and records the column and row
// of each change it reports. The hours give twelve rows, so valid indices run from 0 to 11.
std::vector<std::string> hours()
{
    std::vector<std::string> out;
    for (int h = 11; h <= 22; ++h)
        out.push_back(std::to_string(h) + ":00");
    return out;
}

// A wheel at the top of the stage with rows of 32; its middle band lies at y 96..128.
struct PickerFixture : ::testing::Test {
    // The order matters: the stage is built on the runtime and the finger on both, and they are
    // destroyed in reverse.
    Runtime runtime;
    Stage stage{runtime};
    Finger finger{stage, runtime};
    std::vector<std::pair<std::size_t, std::size_t>> changes;

    PickerWheel& makeWheel(std::vector<PickerColumn> columns)
    {
        PickerWheel::Options options;
        options.columns = std::move(columns);
        options.onChange = [this](std::size_t column, std::size_t row) {
            changes.emplace_back(column, row);
        };
        return *stage.root().create<PickerWheel>(stage, std::move(options));
    }
    // Gives a glide and the snap to a row time to finish before the result is read.
    void settle() { runtime.advance(2000); }
};

} // namespace

TEST_F(PickerFixture, ColumnsStartOnTheirRows)
{
    // Each column is a list of rows and a start row. The third asks for row 7 of one, which is
    // brought back to 0.
    PickerWheel& wheel = makeWheel({{{"S", "M", "L"}, 1}, {hours(), 3}, {{"only"}, 7}});
    ASSERT_EQ(wheel.numColumns(), 3u);
    const auto values = wheel.values();
    EXPECT_EQ(values[0].index, 1u);
    EXPECT_EQ(values[0].text, "M");
    EXPECT_EQ(values[1].text, "14:00");
    EXPECT_EQ(values[2].index, 0u) << "a start past the end gives the last row";
    EXPECT_EQ(values[2].text, "only");
    EXPECT_TRUE(changes.empty());
}

TEST_F(PickerFixture, DragTurnsTheColumnAndSnapsToARow)
{
    struct Case {
        const char* name;
        double dy;
        std::size_t expected;
    };
    // The distance is divided by the row height and rounded: -2.4 * 32 is -76.8, nearest to two
    // rows, and -2.6 * 32 is nearest to three. Drags beyond the list stop at 0 or 11.
    const std::vector<Case> cases = {
        {"up a little over two rows", -2.4 * 32, 2},
        {"up a little under three rows", -2.6 * 32, 3},
        {"down past the first row stops at it", 5 * 32, 0},
        {"far up stops at the last row", -40 * 32, 11},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Takes away the previous case's wheel, which would otherwise share the same place on the
        // stage.
        stage.root().clear();
        changes.clear();
        PickerWheel& wheel = makeWheel({{hours(), 0}});
        // 112 is the middle of the band at 96 to 128.
        finger.press(160, 112);
        finger.move(0, c.dy, 12);
        finger.rest(200); // the finger rests before lifting: no glide
        finger.lift();
        settle();
        EXPECT_FALSE(wheel.isTurning());
        EXPECT_EQ(wheel.selectedRow(0), c.expected);
        EXPECT_EQ(wheel.selectedText(0), hours()[c.expected]);
        // A wheel that ends on the row it started from reports no change.
        if (c.expected != 0)
            EXPECT_EQ(changes, (std::vector<std::pair<std::size_t, std::size_t>>{{0, c.expected}}));
        else
            EXPECT_TRUE(changes.empty());
    }
}

TEST_F(PickerFixture, FlickGlidesFurtherThanTheFinger)
{
    PickerWheel& wheel = makeWheel({{hours(), 0}});
    finger.press(160, 200);
    finger.move(0, -64, 4, 8); // two rows, fast
    finger.lift();
    settle();
    // The finger itself covered only two rows, so anything beyond row 2 comes from the glide.
    EXPECT_GT(wheel.selectedRow(0), 2u);
}

TEST_F(PickerFixture, TapOnARowTurnsItToTheMiddle)
{
    PickerWheel& wheel = makeWheel({{{"S", "M", "L"}, 0}, {hours(), 5}});
    // Two rows under the selected row 5 lies row 7, which the tap brings into the band.
    finger.press(240, 112 + 2 * 32); // second column, two rows below the band
    finger.lift();
    settle();
    EXPECT_EQ(wheel.selectedRow(1), 7u);
    EXPECT_EQ(wheel.selectedRow(0), 0u) << "the other column stays";
    EXPECT_EQ(changes, (std::vector<std::pair<std::size_t, std::size_t>>{{1, 7}}));
}

TEST_F(PickerFixture, SelectionFrameSpansTheVisibleWidth)
{
    stage.setWindowSize(600, 480); // wider than the content: the visible area grows sideways
    PickerWheel::Options options;
    options.left = 40;
    options.width = 240;
    options.columns = {{{"a", "b"}, 0}};
    auto* wheel = stage.root().create<PickerWheel>(stage, std::move(options));
    // The frame is the last child, so it is drawn over the columns.
    const DisplayObject* frame = wheel->child(wheel->numChildren() - 1);
    ASSERT_EQ(frame->kind(), "pickerFrame");
    const Bounds b = frame->contentBounds();
    // The frame follows the stage's visible area and not the wheel's own left of 40 and width of
    // 240.
    EXPECT_DOUBLE_EQ(b.x, stage.screenOriginX());
    EXPECT_DOUBLE_EQ(b.width, stage.actualContentWidth());
    // The band is one row of 32 high, so its top lies 16 above the wheel's middle.
    EXPECT_DOUBLE_EQ(b.y, wheel->wheelHeight() / 2 - 16);
}
