// SPDX-License-Identifier: MIT
#include "assets/tool/AssetWriter.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace velmora::assets {
namespace {

// Feeds small hand-made SVG files to AssetWriter and to the command-line tool, then inspects what
// lands on disk. Each test, or each case where one loops, has its own temporary folder, into which
// writeFile puts the sources and the writer its results. Both writer calls answer with a text:
// empty means success, anything else is the error. The last test starts the tool as a process and
// judges it by exit code and error output.
QString writeFile(const QTemporaryDir& dir, const QString& name, const QByteArray& content) {
    const QString path = dir.filePath(name);
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write(content);
    return path;
}

// The size goes in as text, so a fraction such as 129.5 reaches the file unrounded. The viewBox
// repeats it and the rectangle covers it, which makes any pixel of the result show the fill
// colour.
QByteArray svgOfSize(const char* width, const char* height) {
    return QByteArray("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"") + width + "\" height=\"" +
           height + "\" viewBox=\"0 0 " + width + " " + height + "\"><rect x=\"0\" y=\"0\" width=\"" + width +
           "\" height=\"" + height + "\" fill=\"#d9432f\"/></svg>";
}

TEST(AssetWriter, rendersEveryVariantAtItsScale) {
    QTemporaryDir dir;
    const QString svg = writeFile(dir, "in/popup.svg", svgOfSize("274", "129.5"));
    ASSERT_EQ(AssetWriter::renderPicture(svg, dir.filePath("out/large/popup.png")), QString());
    // 274 × 129.5 units at 2, 3, 1.5 and 1.25 pixels a unit. Halves round up: 129.5 × 3 = 388.5
    // gives 389, and 274 × 1.25 = 342.5 gives 343.
    const struct {
        const char* file;
        QSize size;
    } expected[] = {{"popup.png", {548, 259}},
                    {"popup-hd.png", {822, 389}},
                    {"popup-hdpi.png", {411, 194}},
                    {"popup-sd.png", {343, 162}}};
    for (const auto& e : expected) {
        const QImage image(dir.filePath(QStringLiteral("out/large/") + e.file));
        EXPECT_EQ(image.size(), e.size) << e.file;
    }
    // The drawing fills the picture: its middle carries the fill colour.
    const QImage base(dir.filePath("out/large/popup.png"));
    EXPECT_EQ(base.pixelColor(274, 130).name(), QStringLiteral("#d9432f"));
}

TEST(AssetWriter, writesAJpegWhenTheTargetAsksForOne) {
    QTemporaryDir dir;
    const QString svg = writeFile(dir, "bar.svg", svgOfSize("36", "6"));
    ASSERT_EQ(AssetWriter::renderPicture(svg, dir.filePath("top-bar.jpg")), QString());
    // Looks at a variant rather than the named target, so the format has to carry over to the
    // derived files too. JPEG data starts with the bytes FF D8 FF.
    QFile file(dir.filePath("top-bar-hd.jpg"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_TRUE(file.read(3).startsWith("\xff\xd8\xff"));
}

TEST(AssetWriter, refusesBadSourcesAndWritesNothing) {
    struct Case {
        const char* what;
        QByteArray content;
    };
    // The last case does have a size, from its viewBox, so it has to be refused for its broken
    // markup alone.
    const Case cases[] = {
        {"not SVG at all", "this is not a picture"},
        {"no size", "<svg xmlns=\"http://www.w3.org/2000/svg\"></svg>"},
        {"cut short", "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 10 10\"><rect"},
    };
    for (const auto& c : cases) {
        QTemporaryDir dir;
        const QString svg = writeFile(dir, "bad.svg", c.content);
        EXPECT_FALSE(AssetWriter::renderPicture(svg, dir.filePath("out/bad.png")).isEmpty()) << c.what;
        EXPECT_FALSE(AssetWriter::packSheet("sheet", {svg}, dir.filePath("out")).isEmpty()) << c.what;
        // Runs after both calls, which share the folder: it may have been created, but must hold
        // nothing.
        EXPECT_FALSE(QDir(dir.filePath("out")).exists() && !QDir(dir.filePath("out")).isEmpty()) << c.what;
    }
}

TEST(AssetWriter, sheetFramesNeedWholeUnitsAndUniqueNames) {
    QTemporaryDir dir;
    const QString half = writeFile(dir, "a/half.svg", svgOfSize("10.5", "4"));
    const QString first = writeFile(dir, "a/knob.svg", svgOfSize("27", "27"));
    // Same file name in another folder, with another size: frames are named by file name alone, so
    // the two clash.
    const QString second = writeFile(dir, "b/knob.svg", svgOfSize("25", "25"));
    EXPECT_TRUE(AssetWriter::packSheet("s", {half}, dir.path()).contains("whole units"));
    EXPECT_TRUE(AssetWriter::packSheet("s", {first, second}, dir.path()).contains("second frame"));
    EXPECT_FALSE(AssetWriter::packSheet("s", {}, dir.path()).isEmpty());
}

TEST(AssetWriter, animationSheetsIndexTheirFramesAsGif) {
    QTemporaryDir dir;
    // Handed over in reverse, yet tmp-00 must be numbered 1: numbering follows the names, not the
    // argument order.
    const QStringList frames{writeFile(dir, "tmp-01.svg", svgOfSize("105", "75")),
                             writeFile(dir, "tmp-00.svg", svgOfSize("105", "75"))};
    ASSERT_EQ(AssetWriter::packSheet("animation_spin", frames, dir.path()), QString());
    QFile file(dir.filePath("animation_spin.json"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const auto definition = nlohmann::ordered_json::parse(file.readAll().toStdString());
    EXPECT_EQ(definition["frameInfo"], (nlohmann::ordered_json{{"tmp-00.gif", 1}, {"tmp-01.gif", 2}}));
}

TEST(AssetsTool, exitsWithAnErrorForBadInputAndUsageForBadArguments) {
    QTemporaryDir dir;
    const QString bad = writeFile(dir, "bad.svg", "nonsense");
    QProcess tool;
    tool.start(VELMORA_ASSETS_TOOL, {"render", bad, dir.filePath("bad.png")});
    // Also false when the tool could not be started, so the exit code is read only after a real
    // run.
    ASSERT_TRUE(tool.waitForFinished(30000));
    EXPECT_EQ(tool.exitCode(), 1);
    EXPECT_TRUE(tool.readAllStandardError().contains("bad.svg"));
    EXPECT_FALSE(QFile::exists(dir.filePath("bad.png")));

    tool.start(VELMORA_ASSETS_TOOL, {"paint"});
    ASSERT_TRUE(tool.waitForFinished(30000));
    // 2 stands for a wrong command line, 1 for input that could not be processed.
    EXPECT_EQ(tool.exitCode(), 2);
    EXPECT_TRUE(tool.readAllStandardError().contains("usage"));
}

} // namespace
} // namespace velmora::assets
