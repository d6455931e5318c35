// SPDX-License-Identifier: MIT
// One frame of a screen-sized tree of 500 mixed display objects, painted offscreen at 2x.
#include "engine/display/Circle.h"
#include "engine/display/Container.h"
#include "engine/display/Image.h"
#include "engine/display/ImageSheet.h"
#include "engine/display/Line.h"
#include "engine/display/Rect.h"
#include "engine/display/RoundedRect.h"
#include "engine/display/SheetImage.h"
#include "engine/display/Stage.h"
#include "engine/display/Text.h"
#include "engine/runtime/Runtime.h"

#include <QImage>

#include <benchmark/benchmark.h>

#include <string>

using namespace velmora::engine;

namespace {
// Builds one tree of display objects and measures two things on it: painting it into an image and
// finding what lies under a point. Pictures, mask and sheet are made in memory, and the tree is
// built before the timed loops, so neither files nor construction count. All rows share the same
// picture, mask and sheet through shared pointers. Rows differ only in position, shade, name,
// sheet frame and the effect on their last picture.
std::shared_ptr<const Picture> makePicture(int w, int h, QColor colour)
{
    auto p = std::make_shared<Picture>();
    p->pixels = QImage(w, h, QImage::Format_ARGB32_Premultiplied);
    p->pixels.fill(colour);
    p->density = 2;
    return p;
}

std::shared_ptr<const ImageSheet> makeSheet()
{
    std::string frames;
    std::string names;
    // Lays out 16 frames in a 4 by 4 grid of cells 32 wide: frame 5 starts at x = 32, y = 32. The
    // names f0 to f15 get the numbers 1 to 16 in frameInfo.
    for (int i = 0; i < 16; ++i) {
        const int x = (i % 4) * 32, y = (i / 4) * 32;
        frames +=
            (i ? "," : "") + std::string("{\"name\":\"f") + std::to_string(i) +
            "\",\"x\":" + std::to_string(x) + ",\"y\":" + std::to_string(y) +
            ",\"width\":30,\"height\":30,\"sourceX\":1,\"sourceY\":1,\"sourceWidth\":32,\"sourceHeight\":32}";
        names += (i ? "," : "") + std::string("\"f") + std::to_string(i) + ".png\":" + std::to_string(i + 1);
    }
    const std::string definition = "{\"spriteInfo\":{\"frames\":[" + frames +
                                   "],\"sheetContentWidth\":128,\"sheetContentHeight\":128},\"frameInfo\":{" +
                                   names + "}}";
    // The content size of 128 in the definition goes with a picture of 256 pixels at density 2.
    return ImageSheet::fromDefinition(definition, makePicture(256, 256, QColor(200, 120, 40)));
}

// Rows of a list screen: each row is a group of 10 objects (background, picture, sheet icon, two
// texts, a price in a rounded frame, a circle, a line, a turned badge, and one tinted or masked
// picture); 50 rows make 500 objects, half of them scrolled out of a clipping container.
void buildTree(Stage& stage)
{
    stage.fonts().registerAlias("Verdana", "DejaVu Sans");
    stage.fonts().registerAlias("Verdana-Bold", "DejaVu Sans", true);
    const auto picture = makePicture(120, 120, QColor(60, 140, 200));
    const auto mask = makePicture(120, 120, Qt::white);
    const auto sheet = makeSheet();
    Container* list = stage.root().create<Container>(320, 480);
    list->setPosition(160, 240);
    for (int i = 0; i < 50; ++i) {
        Group* row = list->create<Group>();
        // Together with the list's own position this puts row i at y = 20 * i in the list's
        // parent, so rows 0 to 23 end within 480 and row 24 starts there.
        row->setPosition(-160, -240 + i * 20.0);
        Rect* bg = row->create<Rect>(320, 19);
        bg->setAnchor(0, 0);
        bg->setFillColor(Color::gray(i % 2 ? 0.95 : 1));
        row->create<Image>(picture, 16, 16)->setPosition(12, 10);
        // Sheet frames count from 1, so i % 16 + 1 stays within the 16 that makeSheet() defines.
        row->create<SheetImage>(sheet, i % 16 + 1)->setPosition(34, 10);
        Text* name =
            row->create<Text>(stage.fonts(), "Pizza number " + std::to_string(i), "Verdana-Bold", 11);
        name->setAnchor(0, 0.5);
        name->setPosition(56, 6);
        Text* info = row->create<Text>(stage.fonts(), "tomato, mozzarella, basil, oregano", "Verdana", 8);
        info->setAnchor(0, 0.5);
        info->setPosition(56, 15);
        RoundedRect* price = row->create<RoundedRect>(50, 14, 4);
        price->setPosition(260, 10);
        price->setStrokeColor({0.6, 0.1, 0.1, 1});
        price->setStrokeWidth(1);
        row->create<Circle>(5)->setPosition(300, 10);
        row->create<Line>(Point{0, 19.5}, Point{320, 19.5})->setStrokeColor(Color::gray(0.8));
        Rect* badge = row->create<Rect>(8, 8);
        badge->setPosition(312, 10);
        badge->setRotation(45);
        badge->setFillColor({0.9, 0.2, 0.2, 1});
        Image* effect = row->create<Image>(picture, 12, 12);
        effect->setPosition(230, 10);
        if (i % 2)
            effect->setFilter(Filter::Sepia);
        else
            effect->setMask(mask);
    }
}

void renderFrameAt2x(benchmark::State& state)
{
    Runtime runtime;
    Stage stage(runtime, 640, 960);
    buildTree(stage);
    // One image serves every frame, so its allocation is not timed.
    QImage image(640, 960, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        stage.render(image);
        benchmark::DoNotOptimize(image.constBits());
    }
    // A constant for 50 rows of 10 objects; it has to follow any change to buildTree().
    state.counters["objects"] = 500;
}
BENCHMARK(renderFrameAt2x)->Unit(benchmark::kMillisecond);

void hitTestPoint(benchmark::State& state)
{
    Runtime runtime;
    Stage stage(runtime, 640, 960);
    buildTree(stage);
    for (auto _ : state)
        benchmark::DoNotOptimize(stage.objectsAt(200, 230));
}
BENCHMARK(hitTestPoint)->Unit(benchmark::kMicrosecond);
} // namespace
