// SPDX-License-Identifier: MIT
#include "assets/tool/SheetPacker.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace velmora::assets {
namespace {

// Packs lists of frames with SheetPacker and checks the layout by its rules rather than by exact
// positions, so the packing method may change freely. Each PackCase is one run of the
// parameterized test, which checks sizes, grid, gaps and sheet bounds. The plain tests after it
// cover the order of the result, a frame without area and an empty list.
struct PackCase {
    const char* name;
    std::vector<PackedFrame> frames;
};

// Names the frames f0, f1 and so on, unique within a case, because the test finds each original by
// its name.
std::vector<PackedFrame> sized(std::initializer_list<std::pair<int, int>> sizes) {
    std::vector<PackedFrame> frames;
    int i = 0;
    for (const auto& [w, h] : sizes)
        frames.push_back({"f" + std::to_string(i++), w, h, 0, 0});
    return frames;
}

class SheetPackerTest : public ::testing::TestWithParam<PackCase> {};

TEST_P(SheetPackerTest, keepsSizesOnTheGridWithoutOverlapInsideTheSheet) {
    const auto& input = GetParam().frames;
    // A grid of 4 units and a gap of 2, the numbers the checks below repeat.
    const SheetLayout layout = SheetPacker(4, 2).pack(input);
    ASSERT_EQ(layout.frames.size(), input.size());
    for (std::size_t i = 0; i < layout.frames.size(); ++i) {
        const auto& a = layout.frames[i];
        // The result is sorted by name, not in input order, so positions in the two lists cannot
        // be matched.
        const auto original =
            std::find_if(input.begin(), input.end(), [&](const auto& f) { return f.name == a.name; });
        ASSERT_NE(original, input.end());
        EXPECT_EQ(a.width, original->width) << a.name;
        EXPECT_EQ(a.height, original->height) << a.name;
        EXPECT_EQ(a.x % 4, 0) << a.name;
        EXPECT_EQ(a.y % 4, 0) << a.name;
        EXPECT_LE(a.x + a.width, layout.width) << a.name;
        EXPECT_LE(a.y + a.height, layout.height) << a.name;
        // A frame at x 0, 27 wide, needs its right neighbour at 29 or later, which the grid moves
        // on to 32.
        for (std::size_t j = i + 1; j < layout.frames.size(); ++j) {
            const auto& b = layout.frames[j];
            // Two units of gap on either side: touching frames would bleed into each other when scaled.
            const bool apart = a.x + a.width + 2 <= b.x || b.x + b.width + 2 <= a.x ||
                               a.y + a.height + 2 <= b.y || b.y + b.height + 2 <= a.y;
            EXPECT_TRUE(apart) << a.name << " and " << b.name;
        }
    }
    // The sheet itself is rounded up to the grid: one holding a frame 311 wide is at least 312
    // wide.
    EXPECT_EQ(layout.width % 4, 0);
    EXPECT_EQ(layout.height % 4, 0);
}

// The case names become part of the test names, so they may hold only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(
    Layouts, SheetPackerTest,
    ::testing::Values(PackCase{"one", sized({{62, 29}})},
                      PackCase{"equalSquares", sized({{30, 30}, {30, 30}, {30, 30}, {30, 30}, {30, 30}})},
                      PackCase{"oneVeryWide", sized({{311, 118}, {2, 50}, {12, 20}, {27, 27}})},
                      PackCase{"oddSizes",
                               sized({{1, 1}, {3, 7}, {5, 3}, {7, 9}, {105, 75}, {2, 12}, {2, 12}})},
                      PackCase{"tallAndFlat", sized({{2, 300}, {300, 2}, {40, 40}})}),
    [](const ::testing::TestParamInfo<PackCase>& row) { return std::string(row.param.name); });

TEST(SheetPacker, listsFramesByName) {
    const SheetLayout layout =
        SheetPacker().pack({{"b", 10, 10, 0, 0}, {"a", 5, 50, 0, 0}, {"c", 20, 5, 0, 0}});
    ASSERT_EQ(layout.frames.size(), 3u);
    EXPECT_EQ(layout.frames[0].name, "a");
    EXPECT_EQ(layout.frames[1].name, "b");
    EXPECT_EQ(layout.frames[2].name, "c");
}

TEST(SheetPacker, refusesAFrameWithoutArea) {
    // One zero side is enough to be refused, even with a height of 10.
    EXPECT_THROW(SheetPacker().pack({{"empty", 0, 10, 0, 0}}), std::invalid_argument);
}

TEST(SheetPacker, packsNothingIntoAnEmptySheet) {
    // Unlike a frame without area, an empty list is no error.
    const SheetLayout layout = SheetPacker().pack({});
    EXPECT_TRUE(layout.frames.empty());
    EXPECT_EQ(layout.width, 0);
    EXPECT_EQ(layout.height, 0);
}

} // namespace
} // namespace velmora::assets
