// SPDX-License-Identifier: MIT
#include "engine/display/Image.h"
#include "engine/display/ImageSheet.h"
#include "engine/display/Rect.h"
#include "engine/display/SheetImage.h"
#include "engine/display/Sprite.h"
#include "engine/display/Stage.h"
#include "engine/runtime/Runtime.h"

#include <QColor>
#include <QDir>
#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <fstream>

using namespace velmora::engine;

namespace {
// A resource folder in a temporary directory, with pictures and sheets written by the test.
struct Resources {
    // The folder is deleted along with this object, so it has to outlive any loader or stage that
    // may still read from it.
    QTemporaryDir dir;

    std::string path(const std::string& relative) const
    {
        return dir.filePath(QString::fromStdString(relative)).toStdString();
    }

    void writeText(const std::string& relative, const std::string& text) const
    {
        // Opening an output stream doesn't create missing folders, so the parent path is made
        // first.
        QDir().mkpath(QFileInfo(QString::fromStdString(path(relative))).absolutePath());
        // The unnamed stream closes at the end of the statement, so the file is complete before
        // anything reads it.
        std::ofstream(path(relative)) << text;
    }

    // A picture of solid stripes, each `stripe` pixels wide, in the given colours.
    void writeStripes(const std::string& relative, int stripe, int height,
                      const std::vector<QColor>& colours) const
    {
        QImage image(stripe * static_cast<int>(colours.size()), height, QImage::Format_ARGB32);
        image.fill(Qt::transparent);
        for (int i = 0; i < static_cast<int>(colours.size()); ++i)
            for (int x = 0; x < stripe; ++x)
                for (int y = 0; y < height; ++y)
                    image.setPixelColor(i * stripe + x, y, colours[static_cast<std::size_t>(i)]);
        QDir().mkpath(QFileInfo(QString::fromStdString(path(relative))).absolutePath());
        // A fatal check can be used here because the helper returns void; on failure it leaves the
        // helper, not the calling test.
        ASSERT_TRUE(image.save(QString::fromStdString(path(relative))));
    }
};

// Four 10 × 20 frames side by side on a 40 × 20 sheet; frame "b" is trimmed from a 20 × 24 picture.
const char* const FourFrames = R"({
  "spriteInfo": {
    "frames": [
      {"name": "d", "x": 30, "y": 0, "width": 10, "height": 20, "sourceX": 0, "sourceY": 0, "sourceWidth": 10, "sourceHeight": 20},
      {"name": "b", "x": 10, "y": 0, "width": 10, "height": 20, "sourceX": 5, "sourceY": 2, "sourceWidth": 20, "sourceHeight": 24},
      {"name": "a", "x": 0, "y": 0, "width": 10, "height": 20, "sourceX": 0, "sourceY": 0, "sourceWidth": 10, "sourceHeight": 20},
      {"name": "c", "x": 20, "y": 0, "width": 10, "height": 20, "sourceX": 0, "sourceY": 0, "sourceWidth": 10, "sourceHeight": 20}
    ],
    "sheetContentWidth": 40, "sheetContentHeight": 20
  },
  "frameInfo": {"d.png": 1, "b.png": 2, "a.png": 3, "c.png": 4}
})";

// In sheet order from left to right: "a" is red, "b" green, "c" blue and "d" black. The definition
// lists the frames in another order, so a colour shows which frame was painted.
const std::vector<QColor> Stripes{Qt::red, Qt::green, Qt::blue, Qt::black};

// A stage whose resources hold the four-frame sheet "four" at two pixels per unit.
struct FourFrameStage : ::testing::Test {
    // Declaration order matters: the stage is built from the runtime, so it must follow it.
    // Destruction runs backwards, which removes the folder after the sheet and the stage are gone.
    Resources res;
    Runtime runtime;
    Stage stage{runtime};
    std::shared_ptr<const ImageSheet> sheet;

    void SetUp() override
    {
        res.writeText("graphics/imagesheet/four.json", FourFrames);
        // Four stripes of 20 pixels make an 80 × 40 picture for a 40 × 20 sheet, hence two pixels
        // per unit.
        res.writeStripes("graphics/imagesheet/four.png", 20, 40, Stripes);
        // The root must be set before loading, because the sheet's name is resolved below it.
        stage.images().setRoot(res.dir.path().toStdString());
        std::string error;
        sheet = ImageSheet::loadNamed(stage.images(), "four", &error);
        // A fatal failure in SetUp skips the test body, so the tests can use the sheet without a
        // null check.
        ASSERT_TRUE(sheet) << error;
    }
};

// Samples the pixel under a content position; the image must start at the content origin, without
// bands.
QColor probe(const QImage& image, double x, double y, double scale)
{
    return image.pixelColor(static_cast<int>(x * scale), static_cast<int>(y * scale));
}
} // namespace

TEST(ImageSheet, LoadsFramesAndFindsThemByNameAndPosition)
{
    Resources res;
    res.writeText("graphics/imagesheet/four.json", FourFrames);
    res.writeStripes("graphics/imagesheet/four.png", 20, 40, Stripes); // two pixels per unit
    ImageLoader loader(res.dir.path().toStdString());
    std::string error;
    const auto sheet = ImageSheet::loadNamed(loader, "four", &error);
    ASSERT_TRUE(sheet) << error;
    EXPECT_DOUBLE_EQ(sheet->pixelScale(), 2);
    EXPECT_EQ(sheet->frameCount(), 4u);
    // Frame numbers start at 1, so 0 and 5 are both out of range for four frames and give null.
    // Lookup goes by the keys of "frameInfo", such as "b.png"; the bare frame name "b" isn't a key
    // and yields no index.
    EXPECT_EQ(sheet->indexOf("b.png"), 2);
    EXPECT_EQ(sheet->find("a.png")->name, "a");
    EXPECT_EQ(sheet->frame(4)->name, "c");
    EXPECT_EQ(sheet->frame(0), nullptr);
    EXPECT_EQ(sheet->frame(5), nullptr);
    EXPECT_FALSE(sheet->indexOf("b"));

    // Sorting returns a separate sheet and renumbers the name index with it: "d.png" is frame 1
    // here but frame 4 in the sorted sheet.
    const auto sorted = sheet->sortedByName();
    std::vector<std::string> names;
    for (const SheetFrame& f : sorted->frames())
        names.push_back(f.name);
    EXPECT_EQ(names, (std::vector<std::string>{"a", "b", "c", "d"}));
    EXPECT_EQ(sorted->find("d.png")->name, "d") << "the name index follows the sorted frames";
    EXPECT_EQ(sheet->frame(1)->name, "d") << "the original keeps its order";
}

TEST(ImageSheet, PicksTheSheetImageVariantByContentScale)
{
    Resources res;
    res.writeText("graphics/imagesheet/four.json", FourFrames);
    res.writeStripes("graphics/imagesheet/four.png", 20, 40, Stripes);
    res.writeStripes("graphics/imagesheet/four-hd.png", 30, 60, Stripes);
    // Scale 3 selects the -hd file. Its 4 × 30 = 120 pixels over 40 units give a pixel scale of 3,
    // where the plain file would give 2.
    ImageLoader loader(res.dir.path().toStdString(), 3);
    const auto sheet = ImageSheet::loadNamed(loader, "four");
    ASSERT_TRUE(sheet);
    EXPECT_DOUBLE_EQ(sheet->pixelScale(), 3);
}

TEST(ImageSheet, RejectsMalformedDefinitions)
{
    struct Row {
        const char* name;
        const char* definition;
        const char* message;
    };
    // Each definition breaks one rule, and `message` is a fragment the error must contain. In the
    // "outside" row, x 3 plus width 2 reaches 5 on a sheet 4 wide; in the last row index 1 points
    // into an empty frame list.
    const Row rows[] = {
        {"not JSON", "{frames", "not a JSON object"},
        {"no frame list", R"({"spriteInfo": {"sheetContentWidth": 4, "sheetContentHeight": 4}})", "frames"},
        {"no sheet size", R"({"spriteInfo": {"frames": []}})", "sheetContentWidth"},
        {"frame without a number",
         R"({"spriteInfo": {"frames": [{"name": "a", "x": 0, "y": 0, "width": "1"}], "sheetContentWidth": 4, "sheetContentHeight": 4}})",
         "\"width\""},
        {"frame outside the sheet",
         R"({"spriteInfo": {"frames": [{"name": "a", "x": 3, "y": 0, "width": 2, "height": 1, "sourceX": 0, "sourceY": 0,
             "sourceWidth": 2, "sourceHeight": 1}], "sheetContentWidth": 4, "sheetContentHeight": 4}})",
         "outside"},
        {"index past the frames",
         R"({"spriteInfo": {"frames": [], "sheetContentWidth": 4, "sheetContentHeight": 4}, "frameInfo": {"a.png": 1}})",
         "a.png"},
    };
    // The picture matches the 4 × 4 sheet size of the definitions, so a rejection is due to the
    // definition itself.
    auto picture = std::make_shared<Picture>();
    picture->pixels = QImage(4, 4, QImage::Format_ARGB32_Premultiplied);
    for (const Row& row : rows) {
        std::string error;
        EXPECT_FALSE(ImageSheet::fromDefinition(row.definition, picture, &error)) << row.name;
        EXPECT_NE(error.find(row.message), std::string::npos) << row.name << ": " << error;
    }
    Resources res;
    ImageLoader loader(res.dir.path().toStdString());
    std::string error;
    // The folder is empty, so loading fails at the definition, and the error names the file that
    // was looked for.
    EXPECT_FALSE(ImageSheet::loadNamed(loader, "absent", &error));
    EXPECT_NE(error.find("absent.json"), std::string::npos) << error;
}

TEST_F(FourFrameStage, SheetImageShowsTheTrimmedFrameInsideItsUntrimmedSize)
{
    SheetImage* b = stage.root().create<SheetImage>(sheet, "b.png");
    // The size comes from the untrimmed source, 20 × 24, not from the 10 × 20 stored on the sheet.
    EXPECT_DOUBLE_EQ(b->width(), 20);
    EXPECT_DOUBLE_EQ(b->height(), 24);
    b->setAnchor(0, 0);
    b->setPosition(100, 100); // the trimmed part covers 105..115 × 102..122
    for (double scale : {1.0, 2.0}) {
        const QImage image = stage.renderToImage(scale);
        EXPECT_EQ(probe(image, 110, 112, scale), QColor(Qt::green)) << scale;
        EXPECT_EQ(probe(image, 102, 112, scale), QColor(Qt::white)) << "trimmed margin, scale " << scale;
        EXPECT_EQ(probe(image, 118, 112, scale), QColor(Qt::white)) << "trimmed margin, scale " << scale;
    }
    // At twice the size the margins double too, so the green part now covers 110..130 by 104..144.
    // The point x = 105, which was the green part's left edge before, now lies in the margin.
    b->setSize(40, 48); // resizing scales the frame and its margins together
    const QImage image = stage.renderToImage(1);
    EXPECT_EQ(probe(image, 120, 124, 1), QColor(Qt::green));
    EXPECT_EQ(probe(image, 105, 124, 1), QColor(Qt::white));
    // An unknown frame name still builds an object; the failure is reported through isValid().
    SheetImage unknown(sheet, "nothing.png");
    EXPECT_FALSE(unknown.isValid());
}

TEST_F(FourFrameStage, SpriteFrameFollowsTheEngineClock)
{
    const auto byName = sheet->sortedByName(); // a, b, c, d
    // A sequence gives its name, first sheet frame, number of frames, duration in milliseconds and
    // number of runs, with 0 for endless. "once" therefore shows each frame for 100 ms and
    // "forever" for 50 ms.
    Sprite* sprite = stage.root().create<Sprite>(
        runtime, byName, std::vector<SpriteSequence>{{"once", 1, 4, 400, 1}, {"forever", 3, 2, 100, 0}});
    sprite->setPosition(50, 50);
    EXPECT_EQ(sprite->frame(), 1);
    runtime.advance(500);
    EXPECT_EQ(sprite->frame(), 1) << "not playing yet";

    sprite->play();
    struct Step {
        double advance;
        int frame;
        bool playing;
    };
    // Time counts from play(), not from the start of the clock. The running totals are 99, 101,
    // 251, 451 and 1451 ms: frames 1, 2 and 3, then the last frame, which stays once the single
    // 400 ms run is over.
    for (const Step& s : {Step{99, 1, true}, Step{2, 2, true}, Step{150, 3, true}, Step{200, 4, false},
                          Step{1000, 4, false}}) {
        runtime.advance(s.advance);
        EXPECT_EQ(sprite->frame(), s.frame) << "at " << runtime.now();
        EXPECT_EQ(sprite->isPlaying(), s.playing) << "at " << runtime.now();
    }

    sprite->setSequence("forever");
    sprite->play();
    // 160 ms is 60 ms into the second run, past the 50 ms of its first frame. The sequence starts
    // at sheet frame 3, so its frame 2 is sheet frame 4.
    runtime.advance(160); // second frame of the run: sheet frame 4 ("d", black)
    EXPECT_EQ(sprite->frame(), 2);
    EXPECT_EQ(sprite->sheetFrameIndex(), 4);
    EXPECT_EQ(probe(stage.renderToImage(1), 50, 50, 1), QColor(Qt::black));
    sprite->pause();
    runtime.advance(1000);
    EXPECT_EQ(sprite->frame(), 2) << "paused";
    sprite->play();
    // Counting on from 160 ms, another 40 reach 200, the start of a run, so the first frame shows
    // again.
    runtime.advance(40);
    EXPECT_EQ(sprite->frame(), 1);
    EXPECT_TRUE(sprite->isPlaying());
}

TEST(Image, NaturalSizeFollowsTheVariantDensity)
{
    Resources res;
    res.writeStripes("graphics/pic.png", 30, 30, {Qt::red, Qt::red});     // 60 × 30 at density 2
    res.writeStripes("graphics/pic-hd.png", 45, 45, {Qt::red, Qt::blue}); // 90 × 45 at density 3
    struct Row {
        double scale;
        const char* file;
    };
    // Both files measure 30 × 15 units, 60 / 2 and 90 / 3, so switching variants changes the
    // pixels but not the layout.
    for (const Row& row :
         {Row{1, "graphics/pic.png"}, Row{2, "graphics/pic.png"}, Row{3, "graphics/pic-hd.png"}}) {
        ImageLoader loader(res.dir.path().toStdString(), row.scale);
        Image image(loader, "graphics/pic.png");
        ASSERT_TRUE(image.isValid()) << image.error();
        EXPECT_DOUBLE_EQ(image.width(), 30) << row.scale;
        EXPECT_DOUBLE_EQ(image.height(), 15) << row.scale;
        EXPECT_EQ(image.picture()->file, res.path(row.file));
        Image sized(loader, "graphics/pic.png", 311, 118);
        EXPECT_DOUBLE_EQ(sized.width(), 311);
    }
    ImageLoader loader(res.dir.path().toStdString());
    // A missing file keeps the requested size, so the layout holds, and the error names the file.
    Image missing(loader, "graphics/none.png", 10, 10);
    EXPECT_FALSE(missing.isValid());
    EXPECT_NE(missing.error().find("none.png"), std::string::npos) << missing.error();
    EXPECT_DOUBLE_EQ(missing.width(), 10);
}

TEST(Image, PictureShownSmallerThanItsFileIsDecodedAtTheShownSize)
{
    Resources res;
    res.writeStripes("graphics/pic.png", 120, 240, {Qt::red, Qt::blue}); // 120 × 120 at density 2
    struct Row {
        const char* what;
        double scale;
        double shown; // units across and down
        int pixels;   // decoded across and down
    };
    // The decoded size is the shown size times the scale, capped at the file's 240 pixels: 70 × 2
    // = 140 and 70 × 1 = 70, but 150 × 3 = 450 stays at 240.
    for (const Row& row :
         {Row{"half the file at 2x", 2, 70, 140}, Row{"at 1x", 1, 70, 70},
          Row{"as large as the file", 2, 120, 240}, Row{"larger than the file", 3, 150, 240}}) {
        ImageLoader loader(res.dir.path().toStdString(), row.scale);
        Image image(loader, "graphics/pic.png", row.shown, row.shown);
        ASSERT_TRUE(image.isValid()) << image.error();
        const Picture& picture = *image.picture();
        EXPECT_EQ(picture.pixels.size(), QSize(row.pixels, row.pixels)) << row.what;
        EXPECT_DOUBLE_EQ(picture.contentWidth(), 120) << row.what << ": the natural size stays the file's";
        // Sampled a quarter and three quarters across, well away from the middle where scaling may
        // blend the two colours.
        EXPECT_EQ(picture.pixels.pixelColor(row.pixels / 4, row.pixels / 2), QColor(Qt::red)) << row.what;
        EXPECT_EQ(picture.pixels.pixelColor(row.pixels * 3 / 4, row.pixels / 2), QColor(Qt::blue))
            << row.what;
        EXPECT_DOUBLE_EQ(image.width(), row.shown) << row.what;
    }

    ImageLoader loader(res.dir.path().toStdString(), 2);
    // `small` keeps the decoded picture alive, so the pointer comparison below really tests
    // sharing. Another size must get its own decode. 130 units at scale 2 need 260 pixels, more
    // than the file has, so that request shares the full picture.
    const auto small = loader.find("graphics/pic.png", 70, 70).decode();
    EXPECT_EQ(loader.find("graphics/pic.png", 70, 70).decode(), small) << "rows of one size share one decode";
    EXPECT_NE(loader.find("graphics/pic.png", 50, 50).decode(), small);
    EXPECT_EQ(loader.find("graphics/pic.png", 130, 130).decode(), loader.load("graphics/pic.png"))
        << "a size no smaller than the file shares the whole decode";
}

TEST(Image, DecodedAtTheShownSizePaintsInPlace)
{
    Resources res;
    res.writeStripes("graphics/pic.png", 120, 240, {Qt::red, Qt::blue});
    Runtime runtime;
    Stage stage(runtime);
    stage.images().setRoot(res.dir.path().toStdString());
    // The picture is decoded for 2x, at 140 pixels, and then painted at 1x, 2x and 3x, so it is
    // shrunk, matched and enlarged. It must cover 65.25..135.25 each time; the outer probes lie
    // about 5 units beyond those edges.
    stage.images().setContentScale(2);
    Image* image = stage.root().create<Image>(stage.images(), "graphics/pic.png", 70, 70);
    image->setPosition(100.25, 100); // off the device's pixel grid at 2x
    for (double scale : {1.0, 2.0, 3.0}) {
        const QImage frame = stage.renderToImage(scale);
        EXPECT_EQ(probe(frame, 80, 100, scale), QColor(Qt::red)) << scale;
        EXPECT_EQ(probe(frame, 120, 100, scale), QColor(Qt::blue)) << scale;
        EXPECT_EQ(probe(frame, 60, 100, scale), QColor(Qt::white)) << scale;
        EXPECT_EQ(probe(frame, 140, 100, scale), QColor(Qt::white)) << scale;
    }
}

TEST(Mask, SlidingTheMaskRevealsTheFill)
{
    Runtime runtime;
    Stage stage(runtime);
    Rect* fill = stage.root().create<Rect>(100, 20);
    fill->setPosition(160, 100); // covers 110..210
    fill->setFillColor({1, 0, 0, 1});
    auto mask = std::make_shared<Picture>();
    mask->pixels = QImage(100, 20, QImage::Format_ARGB32_Premultiplied);
    mask->pixels.fill(Qt::white);
    fill->setMask(mask);
    // The mask is centred on the object, so this shift puts it at 10..110, where it just meets the
    // fill's left edge.
    fill->setMaskX(-100); // fully left: nothing shows
    EXPECT_EQ(probe(stage.renderToImage(1), 160, 100, 1), QColor(Qt::white));

    // Runs from the current -100 to -50. The easing shapes the way there but not the end value,
    // which is reached exactly at 200 ms; the mask then covers 60..160.
    runtime.transitionTo(*fill, {.to = {{Property::MaskX, -50}}, .time = 200, .easing = Easing::InOutQuad});
    runtime.advance(200);
    EXPECT_DOUBLE_EQ(fill->maskX(), -50);
    for (double scale : {1.0, 2.0}) {
        const QImage image = stage.renderToImage(scale);
        EXPECT_EQ(probe(image, 130, 100, scale), QColor(Qt::red)) << "left half shows, scale " << scale;
        EXPECT_EQ(probe(image, 190, 100, scale), QColor(Qt::white)) << "right half hidden, scale " << scale;
    }
    fill->clearMask();
    EXPECT_EQ(probe(stage.renderToImage(1), 190, 100, 1), QColor(Qt::red));
}

TEST_F(FourFrameStage, SheetPixelsLiveAsLongAsAnObjectShowsThem)
{
    // The frame that first shows the sheet decodes its pixels; every object of the sheet shares that
    // one copy, which goes with the last of them.
    auto* first = stage.root().create<SheetImage>(sheet, "a.png");
    auto* second = stage.root().create<SheetImage>(sheet, "c.png");
    first->setPosition(20, 20);
    second->setPosition(60, 20);
    // The render is needed before the pointer is taken, because the pixels aren't decoded until a
    // frame shows them.
    stage.renderToImage(1);
    // A weak pointer observes the pixels without keeping them alive; a shared one would add to the
    // count below and stop them from being freed. The count of 3 also shows that neither the sheet
    // nor the loader holds a share.
    const std::weak_ptr<const Picture> shown = sheet->picture();
    ASSERT_FALSE(shown.expired());
    EXPECT_EQ(shown.lock().use_count(), 3) << "both objects and this lock hold one copy";
    first->removeSelf();
    EXPECT_FALSE(shown.expired());
    second->removeSelf();
    EXPECT_TRUE(shown.expired()) << "no object shows the sheet: its pixels are freed";
    EXPECT_EQ(probe(stage.renderToImage(1), 25, 30, 1), QColor(Qt::white)) << "and nothing is left painted";
}
