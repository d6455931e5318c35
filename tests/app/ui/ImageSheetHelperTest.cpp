// SPDX-License-Identifier: MIT
#include "app/ui/FilterAdder.h"
#include "app/ui/ImageSheetHelper.h"

#include "engine/display/Image.h"
#include "engine/display/ImageLoader.h"
#include "engine/display/Rect.h"
#include "engine/display/SheetImage.h"
#include "engine/runtime/Runtime.h"
#include "tests/app/ui/UiFixture.h"

#include <QDir>
#include <QImage>
#include <QTemporaryDir>

#include <fstream>

namespace velmora::app {
namespace {

// Checks how pictures are found by name in image sheets, and beside that the bounds test for
// touches and the sepia filter helper. The sheets the app ships are read through the ui fixture;
// SearchOrderTest writes small ones into a temporary directory, so that a duplicate name and
// missing sheets can be tried. A name that is not found still gives a SheetImage, only one that is
// not valid. That is why tests cast first, which gives null for another kind of picture, and then
// ask isValid().
const engine::SheetImage* asSheetImage(const std::unique_ptr<engine::DisplayObject>& object)
{
    return dynamic_cast<const engine::SheetImage*>(object.get());
}

class ImageSheetHelperTest : public test::UiFixture {
protected:
    const ImageSheetHelper& sheets() { return ui.imageSheetHelper(); }
};

TEST_F(ImageSheetHelperTest, ShippedSheetsAndTheAnimationLoad)
{
    EXPECT_TRUE(sheets().errors().empty());
    const auto& init = sheets().animations().at("init");
    ASSERT_EQ(init.sequences.size(), 1u);
    EXPECT_EQ(init.sequences[0].name, "regular");
    EXPECT_EQ(init.sequences[0].count, 12);
    EXPECT_EQ(init.sequences[0].loopCount, 0);
    // Frames in name order, whatever the packing.
    EXPECT_EQ(init.sheet->frame(1)->name, "tmp-00");
    EXPECT_EQ(init.sheet->frame(12)->name, "tmp-11");
}

TEST_F(ImageSheetHelperTest, ComboboxPiecesOnlyThroughSegmentsImg)
{
    // The piece exists, but in a sheet that Image and sheetOf leave out of their search; only
    // segmentsImg looks there.
    const auto viaImage = sheets().Image("cmb_left.png");
    ASSERT_NE(asSheetImage(viaImage), nullptr);
    EXPECT_FALSE(asSheetImage(viaImage)->isValid());
    EXPECT_FALSE(sheets().sheetOf("cmb_left.png"));

    const auto viaSegments = sheets().segmentsImg("cmb_left.png");
    ASSERT_NE(asSheetImage(viaSegments), nullptr);
    EXPECT_TRUE(asSheetImage(viaSegments)->isValid());
    EXPECT_DOUBLE_EQ(viaSegments->width(), 30);
    EXPECT_DOUBLE_EQ(viaSegments->height(), 50);
}

struct FrameCase {
    const char* picture;
    const char* sheet;
    double width;
    double height;
};

class ShippedFrameTest : public ImageSheetHelperTest, public ::testing::WithParamInterface<FrameCase> {};

TEST_P(ShippedFrameTest, FoundInItsSheetAtItsUntrimmedSize)
{
    const FrameCase& c = GetParam();
    // The fallback turns a picture that was not found into a plain mismatch with "none", where
    // reading an empty optional could not be compared with a name.
    EXPECT_EQ(sheets().sheetOf(c.picture).value_or("none"), c.sheet);
    const auto picture = sheets().Image(c.picture);
    ASSERT_TRUE(asSheetImage(picture) && asSheetImage(picture)->isValid());
    EXPECT_DOUBLE_EQ(picture->width(), c.width);
    EXPECT_DOUBLE_EQ(picture->height(), c.height);
}

INSTANTIATE_TEST_SUITE_P(Layouts, ShippedFrameTest,
                         ::testing::Values(FrameCase{"item-switch-on.png", "imagesheet_static0", 62, 29},
                                           FrameCase{"item-switch.png", "imagesheet_static0", 27, 27},
                                           FrameCase{"order-detail-switch-backgd-on.png",
                                                     "imagesheet_static1", 55, 26},
                                           FrameCase{"order-detail-switch.png", "imagesheet_static1", 25, 25},
                                           FrameCase{"history_icon.png", "imagesheet_static2", 120, 120}),
                         [](const auto& row) {
                             // GoogleTest does not take dots or hyphens in the names of
                             // parameterized tests, so the extension is cut off and the separators
                             // are dropped: "history_icon.png" becomes "historyicon". The results
                             // must stay distinct.
                             std::string name = row.param.picture;
                             name = name.substr(0, name.find('.'));
                             std::erase_if(name, [](char ch) { return ch == '-' || ch == '_'; });
                             return name;
                         });

TEST_F(ImageSheetHelperTest, WithASizeAPictureFileIsLoaded)
{
    // Giving a width and a height switches from the sheets to a picture file, which is drawn at
    // the given size; the result is therefore an Image and not a SheetImage.
    const auto picture = sheets().Image("large/my-order-item-backgd.png", 311, 118);
    const auto* image = dynamic_cast<const engine::Image*>(picture.get());
    ASSERT_NE(image, nullptr);
    EXPECT_TRUE(image->isValid()) << image->error();
    EXPECT_DOUBLE_EQ(image->width(), 311);
    EXPECT_DOUBLE_EQ(image->height(), 118);
}

// Three small sheets of our own: "dup" is in the first two, "second" only in the second.
class SearchOrderTest : public ::testing::Test {
protected:
    // Declared before the loader, whose initializer takes the path from it. Being destroyed after
    // the loader, the directory also outlasts it.
    QTemporaryDir dir;
    engine::Runtime runtime;
    engine::ImageLoader loader{dir.path().toStdString()};

    // Writes one sheet as a definition and a picture of 64 by 16 pixels. The frames are placed
    // side by side from the left, each 10 high, so their widths together must not exceed 64;
    // {"second", 14} and {"dup", 20} take 0 to 34.
    void writeSheet(const std::string& name, const std::vector<std::pair<std::string, double>>& frames)
    {
        QDir().mkpath(dir.filePath("graphics/imagesheet"));
        nlohmann::ordered_json definition;
        nlohmann::ordered_json list = nlohmann::ordered_json::array();
        double x = 0;
        for (std::size_t i = 0; i < frames.size(); ++i) {
            const auto& [frame, width] = frames[i];
            // The source size equals the frame size and the source offset is zero, which describes
            // untrimmed frames, so a picture's width is just the width given here.
            list.push_back({{"name", frame},
                            {"x", x},
                            {"y", 0},
                            {"width", width},
                            {"height", 10},
                            {"sourceX", 0},
                            {"sourceY", 0},
                            {"sourceWidth", width},
                            {"sourceHeight", 10}});
            // Frame numbers start at 1, hence the i + 1: the first frame of a sheet is number 1.
            definition["frameInfo"][frame + ".png"] = i + 1;
            x += width;
        }
        definition["spriteInfo"] = {{"frames", list}, {"sheetContentWidth", 64}, {"sheetContentHeight", 16}};
        // The stream is a temporary that is closed at the end of the statement, so the definition
        // is completely written before a helper reads it.
        std::ofstream(
            dir.filePath(QString::fromStdString("graphics/imagesheet/" + name + ".json")).toStdString())
            << definition.dump();
        QImage pixels(64, 16, QImage::Format_ARGB32);
        pixels.fill(Qt::red);
        ASSERT_TRUE(
            pixels.save(dir.filePath(QString::fromStdString("graphics/imagesheet/" + name + ".png"))));
    }

    void SetUp() override
    {
        // "dup" is 10 wide in this sheet and 20 in the next, so the width of the picture alone
        // tells which sheet it came from.
        writeSheet(ImageSheetHelper::static0, {{"dup", 10}, {"first", 12}});
        writeSheet(ImageSheetHelper::static1, {{"second", 14}, {"dup", 20}});
        writeSheet(ImageSheetHelper::static2, {{"third", 16}});
    }
};

TEST_F(SearchOrderTest, FirstSheetThatHoldsTheNameWins)
{
    const ImageSheetHelper helper(runtime, loader);
    EXPECT_EQ(helper.sheetOf("dup.png").value_or(""), ImageSheetHelper::static0);
    EXPECT_DOUBLE_EQ(helper.Image("dup.png")->width(), 10);
    EXPECT_EQ(helper.sheetOf("second.png").value_or(""), ImageSheetHelper::static1);
    EXPECT_EQ(helper.sheetOf("third.png").value_or(""), ImageSheetHelper::static2);
    // A given sheet is the only one searched.
    const auto fromSecond = helper.Image("dup.png", helper.sheet(ImageSheetHelper::static1));
    EXPECT_DOUBLE_EQ(fromSecond->width(), 20);
    // "first.png" is in the first sheet only. With the second one given, the search must not fall
    // back to the others.
    EXPECT_FALSE(asSheetImage(helper.Image("first.png", helper.sheet(ImageSheetHelper::static1)))->isValid());
    // The combobox and animation sheets are missing here: reported, not fatal.
    EXPECT_EQ(helper.errors().size(), 2u);
    EXPECT_TRUE(helper.animations().empty());
}

struct BoundsCase {
    const char* name;
    double x;
    double y;
    bool within;
};

class WithinBoundsTest : public ::testing::TestWithParam<BoundsCase> {};

// A 40 × 20 target whose box spans 80..120 by 190..210.
TEST_P(WithinBoundsTest, EdgesAreWithin)
{
    // Without a call to setAnchor the position is the centre of the rectangle, so half the size
    // reaches out to each side.
    engine::Rect target(40, 20);
    target.setPosition(100, 200);
    engine::TouchEvent event;
    event.x = GetParam().x;
    event.y = GetParam().y;
    event.target = &target;
    // The edges count as inside: x = 120 is within and 120.01 is not. Only the position and the
    // target of the event are filled in, as the check needs no touch phase here.
    EXPECT_EQ(ImageSheetHelper::isWithinBounds(event), GetParam().within);
}

INSTANTIATE_TEST_SUITE_P(Points, WithinBoundsTest,
                         ::testing::Values(BoundsCase{"Centre", 100, 200, true},
                                           BoundsCase{"LeftEdge", 80, 200, true},
                                           BoundsCase{"BottomRightCorner", 120, 210, true},
                                           BoundsCase{"JustRight", 120.01, 200, false},
                                           BoundsCase{"JustAbove", 100, 189.99, false}),
                         [](const auto& row) { return std::string(row.param.name); });

TEST(FilterAdderTest, SepiaByDefaultAndRemovalLeavesNoFilter)
{
    engine::Rect picture(10, 10);
    // Null is accepted by both functions and does nothing, so callers may pass a picture that was
    // never made.
    filterAdder::setEffect(nullptr);
    filterAdder::removeEffect(nullptr);

    filterAdder::setEffect(&picture);
    EXPECT_EQ(picture.filter(), engine::Filter::Sepia);
    filterAdder::removeEffect(&picture);
    EXPECT_EQ(picture.filter(), engine::Filter::None);

    // The cast puts the pointer into the record as a DisplayObject and not as the derived Rect. No
    // effect is named, so sepia applies here too.
    filterAdder::setEffect(engine::Record{{"object", static_cast<engine::DisplayObject*>(&picture)}});
    EXPECT_EQ(picture.filter(), engine::Filter::Sepia);
    // Cleared first, so that an effect applied by the next call would be noticed. That record
    // names an effect but no object, and the picture must stay as it is.
    picture.setFilter(engine::Filter::None);
    filterAdder::setEffect(engine::Record{{"effect", engine::Filter::Sepia}});
    EXPECT_EQ(picture.filter(), engine::Filter::None);
}

} // namespace
} // namespace velmora::app
