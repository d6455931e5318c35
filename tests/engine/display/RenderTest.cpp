// SPDX-License-Identifier: MIT
#include "engine/display/Circle.h"
#include "engine/display/Container.h"
#include "engine/display/Image.h"
#include "engine/display/Line.h"
#include "engine/display/PixelDraw.h"
#include "engine/display/Rect.h"
#include "engine/display/RoundedRect.h"
#include "engine/display/Stage.h"
#include "engine/display/Text.h"
#include "engine/runtime/Runtime.h"
#include "tests/support/TestPaths.h"

#include <QColor>
#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>

using namespace velmora::engine;

namespace {
// A small screen with one of each drawn kind, for looking at and for colour probes.
void buildSample(Stage& stage)
{
    // The texts ask for fonts by alias, so the sample doesn't need Verdana installed. The third
    // argument asks for the bold weight of the same family.
    stage.fonts().registerAlias("Verdana", "DejaVu Sans");
    stage.fonts().registerAlias("Verdana-Bold", "DejaVu Sans", true);
    Group& root = stage.root();
    Rect* header = root.create<Rect>(320, 60);
    // With its top-left corner as anchor and the default position, the header covers 0..320 by
    // 0..60. A centred anchor would push three quarters of it off the screen.
    header->setAnchor(0, 0);
    header->setFillColor({0.8, 0.1, 0.1, 1});
    Text* title = root.create<Text>(stage.fonts(), "Velmora", "Verdana-Bold", 24);
    title->setPosition(160, 30);
    title->setFillColor({1, 1, 1, 1});

    RoundedRect* card = root.create<RoundedRect>(200, 120, 12);
    card->setPosition(160, 160);
    card->setFillColor({0.95, 0.9, 0.7, 1});
    card->setStrokeColor({0.4, 0.3, 0.1, 1});
    card->setStrokeWidth(2);
    Text* body =
        root.create<Text>(stage.fonts(), "A pizza with tomatoes, cheese and basil leaves", "Verdana", 14);
    // Wrapping at 180 inside the 200-wide card leaves a margin of 10 units on either side.
    body->setWrapWidth(180);
    body->setAlign(TextAlign::Center);
    body->setPosition(160, 160);

    Circle* dot = root.create<Circle>(30);
    dot->setPosition(80, 300);
    dot->setFillColor({0.1, 0.5, 0.1, 1});
    // The fill is strongly blue (0.9 against 0.1 red), so that red exceeding blue after the filter
    // proves that the filter ran.
    Circle* sepia = root.create<Circle>(30);
    sepia->setPosition(160, 300);
    sepia->setFillColor({0.1, 0.3, 0.9, 1});
    sepia->setFilter(Filter::Sepia);
    Rect* turned = root.create<Rect>(40, 40);
    turned->setPosition(240, 300);
    turned->setRotation(45);
    turned->setFillColor({0.2, 0.2, 0.8, 0.5});

    // The container covers 60..260 across, while its centred child spans -40..360. The probes at x
    // = 70 and x = 40 both fall on the child, but just the first lies inside the clipping box.
    Container* clip = root.create<Container>(200, 40);
    clip->setPosition(160, 400);
    Rect* wide = clip->create<Rect>(400, 20);
    wide->setFillColor({0.9, 0.6, 0.1, 1});
    Line* line = root.create<Line>(Point{20, 440}, Point{300, 440});
    line->setStrokeWidth(3);

    // A picture plain, tinted, and half masked, as a progress bar shows its fill.
    auto picture = std::make_shared<Picture>();
    picture->pixels = QImage(80, 40, QImage::Format_ARGB32_Premultiplied);
    // The hue rises by 4 per column and ends at 316, below the limit of 360 that fromHsv accepts.
    for (int x = 0; x < 80; ++x)
        for (int y = 0; y < 40; ++y)
            picture->pixels.setPixelColor(x, y, QColor::fromHsv(x * 4, 200, 230));
    auto mask = std::make_shared<Picture>();
    mask->pixels = QImage(80, 40, QImage::Format_ARGB32_Premultiplied);
    mask->pixels.fill(Qt::white);
    // At density 2 the 80 × 40 pixels measure 40 × 20 units, half the width of the 80-unit
    // picture. Shifted by -20, the mask spans from the picture's left edge to its centre.
    mask->density = 2;
    for (int i = 0; i < 3; ++i) {
        Image* image = root.create<Image>(picture, 80, 30);
        image->setPosition(60 + i * 100, 245);
        if (i == 1)
            image->setFilter(Filter::Sepia);
        if (i == 2) {
            image->setMask(mask);
            image->setMaskX(-20);
        }
    }
}

// Turns a content position into a device pixel by scaling and truncating. This holds just for
// images whose pixel (0, 0) is the content origin, so not for a window with letter-box bands.
QColor pixelAt(const QImage& image, double contentX, double contentY, double scale)
{
    return image.pixelColor(static_cast<int>(contentX * scale), static_cast<int>(contentY * scale));
}
} // namespace

TEST(StageRender, SampleTreeLooksTheSameAtEveryScale)
{
    Runtime runtime;
    Stage stage(runtime);
    buildSample(stage);
    const std::filesystem::path out = velmora::test::binaryDir() / "test-output";
    std::filesystem::create_directories(out);
    // The PNG is for looking at and isn't compared with a reference; the test checks that it could
    // be written. The colour checks below render the tree afresh.
    ASSERT_TRUE(stage.savePng((out / "display-sample.png").string(), 2));

    struct Probe {
        const char* what;
        double x, y;
        QColor expected;
    };
    // The points lie well inside flat areas, away from antialiased edges and text, so the same
    // expectations hold at each scale.
    const Probe probes[] = {
        {"background", 5, 470, QColor(255, 255, 255)},
        {"header", 10, 10, QColor::fromRgbF(0.8f, 0.1f, 0.1f)},
        {"circle", 80, 300, QColor::fromRgbF(0.1f, 0.5f, 0.1f)},
        {"clipped child inside", 70, 400, QColor::fromRgbF(0.9f, 0.6f, 0.1f)},
        {"clipped child outside", 40, 400, QColor(255, 255, 255)},
    };
    for (double scale : {1.0, 2.0, 3.0}) {
        const QImage image = stage.renderToImage(scale);
        // Fatal on purpose: with a wrong image size the probes below would read the wrong pixels
        // or fall outside the image.
        ASSERT_EQ(image.width(), static_cast<int>(320 * scale));
        for (const Probe& p : probes) {
            const QColor c = pixelAt(image, p.x, p.y, scale);
            // Two levels of tolerance per channel allow for rounding when fractional colours
            // become 8-bit values.
            EXPECT_NEAR(c.red(), p.expected.red(), 2) << p.what << " at scale " << scale;
            EXPECT_NEAR(c.green(), p.expected.green(), 2) << p.what << " at scale " << scale;
            EXPECT_NEAR(c.blue(), p.expected.blue(), 2) << p.what << " at scale " << scale;
        }
        // The exact tint isn't pinned down; the order of the channels is enough to show that the
        // blue disc was recoloured.
        const QColor tinted = pixelAt(image, 160, 300, scale);
        EXPECT_GT(tinted.red(), tinted.blue()) << "sepia turns blue into brown";
    }
}

TEST(StageRender, LetterBoxBandsShowTheBackground)
{
    Runtime runtime;
    // The scale here is 2, so the content takes 960 of the 1136 rows and leaves a band of 88 at
    // the top and at the bottom. Row 20 is in the upper band and row 568 is the middle of the
    // content.
    Stage stage(runtime, 640, 1136);
    Rect* full = stage.root().create<Rect>(320, 480);
    full->setAnchor(0, 0);
    full->setFillColor({0, 0, 0, 1});
    stage.setBackgroundColor({0, 0, 1, 1});
    // Without a scale argument the image has the window's size, bands included, whereas rendering
    // at a given scale yields the content area alone.
    const QImage image = stage.renderToImage();
    ASSERT_EQ(image.height(), 1136);
    EXPECT_EQ(image.pixelColor(320, 20), QColor(0, 0, 255)) << "band above the content";
    EXPECT_EQ(image.pixelColor(320, 568), QColor(0, 0, 0)) << "content";
}

TEST(TextLayout, MeasuresWrapsAndCuts)
{
    Runtime runtime;
    Stage stage(runtime);
    Text oneLine(stage.fonts(), "Margherita", "Verdana", 14);
    // Ranges rather than exact values, because the measurements come from the metrics of the font
    // that the name resolves to.
    EXPECT_GT(oneLine.width(), 50);
    EXPECT_LT(oneLine.width(), 110);
    const double lineHeight = oneLine.height();
    EXPECT_GT(lineHeight, 14);
    EXPECT_LT(lineHeight, 20);
    EXPECT_EQ(oneLine.lines(), std::vector<std::string>{"Margherita"});

    Text bigger(stage.fonts(), "Margherita", "Verdana", 28);
    EXPECT_NEAR(bigger.width(), 2 * oneLine.width(), 2) << "layout scales with the size, not the device";

    Text broken(stage.fonts(), "first\nsecond line", "Verdana", 14);
    EXPECT_EQ(broken.lines(), (std::vector<std::string>{"first", "second line"}));
    EXPECT_NEAR(broken.height(), 2 * lineHeight, 1e-6);

    Text wrapped(stage.fonts(), "tomato mozzarella basil oregano olive", "Verdana", 14);
    wrapped.setWrapWidth(100);
    // Once a wrap width is set, width() reports that width and not the length of the longest line.
    EXPECT_DOUBLE_EQ(wrapped.width(), 100);
    const auto lines = wrapped.lines();
    // Fatal, because front() needs a non-empty list, and the height limit below cuts something off
    // just when there are at least three lines.
    ASSERT_GE(lines.size(), 3u);
    EXPECT_EQ(lines.front(), "tomato");
    EXPECT_NEAR(wrapped.height(), lines.size() * lineHeight, 1e-6);

    // Two whole lines fit into 2.5 line heights. height() then reports the limit itself, not the
    // two lines' height.
    wrapped.setMaxHeight(2.5 * lineHeight);
    EXPECT_EQ(wrapped.lines().size(), 2u) << "only whole lines that fit the height";
    EXPECT_DOUBLE_EQ(wrapped.height(), 2.5 * lineHeight);

    // The text mixes one-, two- and three-byte UTF-8 characters, so splitting or measuring by
    // bytes would damage it.
    Text unicode(stage.fonts(), "Crème brûlée – 4,50 €", "Verdana", 14);
    EXPECT_EQ(unicode.text(), "Crème brûlée – 4,50 €");
    EXPECT_EQ(unicode.lines(), std::vector<std::string>{"Crème brûlée – 4,50 €"});
}

TEST(FontRegistry, ResolvesAliasesAndFallsBack)
{
    FontRegistry fonts;
    fonts.registerAlias("Verdana-Bold", "DejaVu Sans", true);
    fonts.registerAlias("Helvetica", "Liberation Sans");
    // An alias whose family isn't installed resolves like an unknown name, to DejaVu Sans. The
    // expectations need DejaVu Sans and Liberation Sans on the machine.
    fonts.registerAlias("Broken", "No Such Family");
    struct Row {
        const char* name;
        const char* family;
        bool bold;
    };
    for (const Row& row :
         {Row{"Verdana-Bold", "DejaVu Sans", true}, Row{"Helvetica", "Liberation Sans", false},
          Row{"Broken", "DejaVu Sans", false}, Row{"Unknown", "DejaVu Sans", false}}) {
        EXPECT_EQ(fonts.familyOf(row.name), row.family) << row.name;
        EXPECT_EQ(fonts.font(row.name, 12).bold(), row.bold) << row.name;
    }
    // The loop has already resolved "Unknown" to the fallback, so this fails if an earlier
    // lookup's answer outlives a new registration.
    fonts.registerAlias("Unknown", "Liberation Sans");
    EXPECT_EQ(fonts.familyOf("Unknown"), "Liberation Sans") << "an alias registered after a lookup";
}

TEST(FontRegistry, TakesTheFirstInstalledCandidateOnFirstUse)
{
    FontRegistry fonts;
    // Candidates are tried in order: the first isn't installed, so the second is taken. The two
    // flags are bold and italic.
    fonts.registerAlias("Verdana-Italic", std::vector<std::string>{"No Such Family", "DejaVu Sans"}, false,
                        true);
    // None installed: the name stands as if never registered, without the alias's weight.
    fonts.registerAlias("Verdana-Bold", std::vector<std::string>{"No Such Family", "Nor This One"}, true,
                        false);
    EXPECT_EQ(fonts.familyOf("Verdana-Italic"), "DejaVu Sans");
    EXPECT_TRUE(fonts.font("Verdana-Italic", 12).italic());
    EXPECT_EQ(fonts.familyOf("Verdana-Bold"), "DejaVu Sans");
    EXPECT_FALSE(fonts.font("Verdana-Bold", 12).bold());
    // Must come after the lookups above, as it checks that a new registration replaces both the
    // family and the weight already resolved.
    fonts.registerAlias("Verdana-Bold", std::vector<std::string>{"Liberation Sans"}, true, false);
    EXPECT_EQ(fonts.familyOf("Verdana-Bold"), "Liberation Sans") << "registered again after a lookup";
    EXPECT_TRUE(fonts.font("Verdana-Bold", 12).bold());
}

TEST(PixelDraw, KnowsWhenAPictureCoversTheDevicePixelForPixel)
{
    struct Row {
        const char* what;
        double scale;
        double rotation;
        QSizeF target;
        QSizeF source;
        bool covers;
    };
    QImage device(10, 10, QImage::Format_ARGB32_Premultiplied);
    // A picture fits when the target size times the painter's scale equals the source size in
    // pixels: 70 × 1.5 = 105 and 30 × 1.5 = 45. Both axes must match, and a turn rules it out even
    // when the sizes agree. Position doesn't matter: in the 1.5x row the corner lies at pixel 4.5.
    for (const Row& row : {Row{"2x picture at 2x", 2, 0, {70, 70}, {140, 140}, true},
                           Row{"1.5x picture at 1.5x", 1.5, 0, {70, 30}, {105, 45}, true},
                           Row{"shrunk", 2, 0, {70, 70}, {240, 240}, false},
                           Row{"stretched one way", 2, 0, {70, 70}, {140, 150}, false},
                           Row{"turned", 2, 90, {70, 70}, {140, 140}, false}}) {
        // A new painter for each row starts from the identity transform. Nothing is painted, so
        // the target may reach far beyond the 10 × 10 device.
        QPainter painter(&device);
        painter.scale(row.scale, row.scale);
        painter.rotate(row.rotation);
        EXPECT_EQ(coversPixelForPixel(painter, QRectF({3, 3}, row.target), row.source), row.covers)
            << row.what;
    }
}

TEST(ShapeRaster, KeptCircleLooksAsDrawnAndFollowsItsChanges)
{
    // Builds the reference picture with a plain QPainter ellipse: same size, white background, no
    // outline and antialiasing, reading the disc's current position, radius and fill.
    const auto drawnDirectly = [](const Circle& disc, double scale) {
        QImage image(static_cast<int>(320 * scale), static_cast<int>(480 * scale),
                     QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::white);
        QPainter painter(&image);
        painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
        painter.scale(scale, scale);
        painter.setPen(Qt::NoPen);
        const Color c = disc.fillColor();
        painter.setBrush(QColor::fromRgbF(static_cast<float>(c.r), static_cast<float>(c.g),
                                          static_cast<float>(c.b), static_cast<float>(c.a)));
        painter.drawEllipse(QPointF(disc.x(), disc.y()), disc.radius(), disc.radius());
        return image;
    };
    // Returns the worst difference in a colour channel over the image, ignoring alpha. Both images
    // must have the same size, since the loops run over the first one's.
    const auto largestDifference = [](const QImage& a, const QImage& b) {
        int largest = 0;
        for (int y = 0; y < a.height(); ++y)
            for (int x = 0; x < a.width(); ++x) {
                const QColor p = a.pixelColor(x, y), q = b.pixelColor(x, y);
                largest = std::max({largest, std::abs(p.red() - q.red()), std::abs(p.green() - q.green()),
                                    std::abs(p.blue() - q.blue())});
            }
        return largest;
    };
    // Frame after frame at one scale, as a screen shows the disc.
    struct Step {
        const char* what;
        double x, y, radius;
        Color fill;
    };
    // Being translucent, the grey also reveals a disc blended twice: over white one pass gives
    // about 0.73 and a second about 0.62.
    const Color grey{0.55, 0.55, 0.55, 0.6};
    // The order matters, because each step changes one thing from the frame before, on the same
    // circle. At scale 1 the moves to 100.3 and 100.6 touch the same pixels, so a kept drawing
    // reused for its pixel position alone would show the wrong edge.
    const Step steps[] = {
        {"first frame", 100, 100, 20, grey},
        {"same frame again", 100, 100, 20, grey},
        {"moved by whole pixels", 100, 130, 20, grey},
        {"moved within a pixel", 100.3, 130, 20, grey},
        {"moved again within the same pixels", 100.6, 130, 20, grey},
        {"grown", 100.6, 130, 26, grey},
        {"recoloured", 100.6, 130, 26, {0.9, 0.1, 0.1, 1}},
    };
    for (double scale : {1.0, 2.0}) {
        // A new stage for each scale, so nothing kept at scale 1 can help or disturb the frames at
        // scale 2.
        Runtime runtime;
        Stage stage(runtime);
        Circle* disc = stage.root().create<Circle>(1);
        for (const Step& step : steps) {
            disc->setPosition(step.x, step.y);
            disc->setRadius(step.radius);
            disc->setFillColor(step.fill);
            const QImage image = stage.renderToImage(scale);
            EXPECT_LE(largestDifference(image, drawnDirectly(*disc, scale)), 2)
                << step.what << " at " << scale;
        }
    }
}
