// SPDX-License-Identifier: MIT
#include "engine/display/Circle.h"
#include "engine/display/Container.h"
#include "engine/display/ImageVariants.h"
#include "engine/display/Line.h"
#include "engine/display/Rect.h"
#include "engine/display/Stage.h"
#include "engine/runtime/Runtime.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>
#include <string>

using namespace velmora::engine;

namespace {
// Each field gets its own non-fatal check, so one failure doesn't hide the others, and `what`
// tells a table-driven caller which row failed. The 1e-9 margin absorbs rounding from rotation and
// scaling.
void expectBounds(const Bounds& actual, const Bounds& expected, const char* what)
{
    EXPECT_NEAR(actual.x, expected.x, 1e-9) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-9) << what;
    EXPECT_NEAR(actual.width, expected.width, 1e-9) << what;
    EXPECT_NEAR(actual.height, expected.height, 1e-9) << what;
}
} // namespace

TEST(DisplayGeometry, AnchorsAndTransformsInContentBounds)
{
    // Rotation is in degrees and turns clockwise on a y-down plane. With the group's offset the
    // anchor lands at (110, 205). Scaling by 2 × 0.5 about the centre gives 80 × 10, so the left
    // edge is 110 - 40 = 70 and the top 205 - 5 = 200. A quarter turn about the top-left sends the
    // width down and the height left, giving x 90..110 and y 205..245.
    struct Row {
        const char* name;
        double anchorX, anchorY, xScale, yScale, rotation;
        Bounds expected;
    };
    // A 40 × 20 rectangle placed at (100, 200) inside a group moved to (10, 5).
    const Row rows[] = {
        {"centre anchor", 0.5, 0.5, 1, 1, 0, {90, 195, 40, 20}},
        {"top-left anchor", 0, 0, 1, 1, 0, {110, 205, 40, 20}},
        {"bottom-right anchor", 1, 1, 1, 1, 0, {70, 185, 40, 20}},
        {"scaled around the anchor", 0.5, 0.5, 2, 0.5, 0, {70, 200, 80, 10}},
        {"a quarter turn around the centre", 0.5, 0.5, 1, 1, 90, {100, 185, 20, 40}},
        {"a quarter turn around the top-left", 0, 0, 1, 1, 90, {90, 205, 20, 40}},
    };
    for (const Row& row : rows) {
        Group group;
        group.setPosition(10, 5);
        Rect* r = group.create<Rect>(40, 20);
        r->setPosition(100, 200);
        r->setAnchor(row.anchorX, row.anchorY);
        r->setScale(row.xScale, row.yScale);
        r->setRotation(row.rotation);
        expectBounds(r->contentBounds(), row.expected, row.name);
        // Local coordinates have their origin at the anchor, so the top-left corner is minus the
        // anchor's share of the size: (-20, -10) for a centred one. Mapping it out and back checks
        // that the two conversions are inverses under each row's scale and rotation.
        const Point corner = r->localToContent({-row.anchorX * 40, -row.anchorY * 20});
        const Point back = r->contentToLocal(corner);
        EXPECT_NEAR(back.x, -row.anchorX * 40, 1e-9) << row.name;
        EXPECT_NEAR(back.y, -row.anchorY * 20, 1e-9) << row.name;
    }
}

TEST(DisplayGeometry, GroupsCoverTheirChildrenAndContainersTheirBox)
{
    // In group units the centred square spans -5..5 and the circle 15..25 across, so together they
    // cover -5..25 by -5..5. Doubled and moved to (100, 100) that becomes 90..150 by 90..110.
    // width() and height() report 30 × 10, the size before the group's own scale.
    Group group;
    group.setPosition(100, 100);
    group.setScale(2, 2);
    group.create<Rect>(10, 10)->setPosition(0, 0);
    group.create<Circle>(5)->setPosition(20, 0);
    expectBounds(group.contentBounds(), {90, 90, 60, 20}, "scaled group");
    EXPECT_DOUBLE_EQ(group.width(), 30);
    EXPECT_DOUBLE_EQ(group.height(), 10);

    // Unlike a group, a container isn't widened by its content: 50 × 30 centred on (100, 100)
    // stays 75..125 by 85..115 despite the 500 × 500 child.
    Container box(50, 30);
    box.setPosition(100, 100);
    box.create<Rect>(500, 500);
    expectBounds(box.contentBounds(), {75, 85, 50, 30}, "container keeps its own box");

    // The three points span 10..50 on both axes. Half the stroke width, 1 unit, is added on each
    // side, giving 9..51.
    Line line({10, 10}, {30, 50});
    line.setStrokeWidth(2);
    line.append({50, 10});
    expectBounds(line.contentBounds(), {9, 9, 42, 42}, "line with its stroke");
}

TEST(StageMetrics, LetterBoxForWindowSizes)
{
    struct Row {
        int width, height;
        double scale, originX, originY, actualWidth, actualHeight;
    };
    // The scale is the smaller of width / 320 and height / 480, so the whole content area fits.
    // For 640 × 1136 that is min(2, 2.37) = 2; the window is then 568 units high, and the 88 units
    // beyond 480 are split evenly, which puts the screen's origin at -44.
    const Row rows[] = {
        {320, 480, 1, 0, 0, 320, 480},    // the content area itself
        {640, 960, 2, 0, 0, 320, 480},    // same shape, twice the pixels
        {640, 1136, 2, 0, -44, 320, 568}, // taller: bands above and below
        {1080, 1920, 3.375, 0, -44.444444444444, 320, 568.888888888889},
        {768, 1024, 2.133333333333, -20, 0, 360, 480}, // wider: bands left and right
    };
    Runtime runtime;
    for (const Row& row : rows) {
        Stage stage(runtime, row.width, row.height);
        const std::string name = std::to_string(row.width) + "x" + std::to_string(row.height);
        EXPECT_NEAR(stage.contentScale(), row.scale, 1e-9) << name;
        EXPECT_NEAR(stage.screenOriginX(), row.originX, 1e-9) << name;
        EXPECT_NEAR(stage.screenOriginY(), row.originY, 1e-9) << name;
        EXPECT_NEAR(stage.actualContentWidth(), row.actualWidth, 1e-9) << name;
        EXPECT_NEAR(stage.actualContentHeight(), row.actualHeight, 1e-9) << name;
        // The window's far corner must map to origin plus actual size, for example (320, 524) for
        // 640 × 1136, since -44 + 568 = 524.
        const Point corner = stage.windowToContent(row.width, row.height);
        EXPECT_NEAR(corner.x, row.originX + row.actualWidth, 1e-9) << name;
        EXPECT_NEAR(corner.y, row.originY + row.actualHeight, 1e-9) << name;
        // Until a picture scale is set explicitly, the image loader works with the stage's own
        // scale.
        EXPECT_NEAR(stage.images().contentScale(), row.scale, 1e-9) << name;
    }
}

TEST(StageMetrics, ResizeKeepsTheDevicesPictureScale)
{
    Runtime runtime;
    Stage stage(runtime, 480, 720);
    stage.images().setContentScale(3); // the device's density, as start-up sets it
    // These sizes would give different window scales, yet none may replace the picture scale set
    // above. The last one, 1080 × 1920, leaves the 3.375 checked after the loop.
    for (const auto& [width, height] : {std::pair{640, 960}, {321, 481}, {1080, 1920}}) {
        stage.setWindowSize(width, height);
        EXPECT_DOUBLE_EQ(stage.images().contentScale(), 3) << width << "x" << height;
    }
    EXPECT_NEAR(stage.contentScale(), 3.375, 1e-9) << "the window's own mapping still follows it";
}

TEST(ImageVariantRule, PicksTheSuffixByContentScale)
{
    struct Row {
        double scale;
        std::vector<std::string> present; // variants on disk besides the plain file
        const char* expected;
        double density;
    };
    // The limits belong to the higher step: 1.39 still takes -sd while 1.4 takes -hdpi, and 2.79
    // stays on the plain file while 2.8 takes -hd. The density describes the chosen file, not the
    // requested scale, so 4.0 still yields 3.
    const Row rows[] = {
        {1.0, {"-sd", "-hdpi", "-hd"}, "g/a.png", 2},
        {1.1, {"-sd", "-hdpi", "-hd"}, "g/a-sd.png", 1.25},
        {1.39, {"-sd", "-hdpi", "-hd"}, "g/a-sd.png", 1.25},
        {1.4, {"-sd", "-hdpi", "-hd"}, "g/a-hdpi.png", 1.5},
        {1.9, {"-sd", "-hdpi", "-hd"}, "g/a.png", 2},
        {2.79, {"-sd", "-hdpi", "-hd"}, "g/a.png", 2},
        {2.8, {"-sd", "-hdpi", "-hd"}, "g/a-hd.png", 3},
        {4.0, {"-sd", "-hdpi", "-hd"}, "g/a-hd.png", 3},
        {3.0, {"-sd", "-hdpi"}, "g/a.png", 2}, // a missing variant falls back to the plain file
        {1.2, {}, "g/a.png", 2},
    };
    for (const Row& row : rows) {
        // The set stands in for the disk: choose() asks the callback whether a path exists, so the
        // rule is tested without real files.
        std::set<std::string> files{"g/a.png"};
        for (const std::string& suffix : row.present)
            files.insert(ImageVariants::withSuffix("g/a.png", suffix));
        const auto choice = ImageVariants::choose("g/a.png", row.scale,
                                                  [&](const std::string& p) { return files.count(p) > 0; });
        EXPECT_EQ(choice.path, row.expected)
            << "scale " << row.scale << " with " << row.present.size() << " variants";
        EXPECT_DOUBLE_EQ(choice.density, row.density) << "scale " << row.scale;
    }
    // The suffix goes before the last dot of the file name. A dot in a folder name doesn't count,
    // and a name without an extension gets the suffix at its end.
    EXPECT_EQ(ImageVariants::withSuffix("dir.v2/name", "-hd"), "dir.v2/name-hd");
    EXPECT_EQ(ImageVariants::withSuffix("dir.v2/name.big.png", "-sd"), "dir.v2/name.big-sd.png");
}

TEST(DisplayTransition, MovesADisplayObjectAndStopsWhenItIsRemoved)
{
    Runtime runtime;
    Stage stage(runtime);
    Rect* r = stage.root().create<Rect>(10, 10);
    bool done = false;
    runtime.transitionTo(*r,
                         {.to = {{Property::X, 200}, {Property::Alpha, 0}}, .time = 400, .onComplete = [&] {
                              done = true;
                          }});
    // Half of the 400 ms has passed, so x is halfway from 0 to 200 and alpha halfway from 1 to 0.
    runtime.advance(200);
    EXPECT_NEAR(r->x(), 100, 1e-9);
    EXPECT_NEAR(r->alpha(), 0.5, 1e-9);
    runtime.advance(200);
    EXPECT_DOUBLE_EQ(r->x(), 200);
    EXPECT_TRUE(done);

    Rect* gone = stage.root().create<Rect>(10, 10);
    bool completed = false;
    runtime.transitionTo(*gone, {.to = {{Property::Y, 300}}, .time = 100, .onComplete = [&] {
                                     completed = true;
                                 }});
    runtime.advance(50);
    // Removal destroys the rectangle, so `gone` must not be used from here on. Its transition is
    // halfway through and has to be dropped without calling onComplete, even when the clock passes
    // its end.
    gone->removeSelf();
    runtime.advance(100);
    EXPECT_FALSE(completed);
    EXPECT_EQ(runtime.transitions().runningCount(), 0u);
}
