// SPDX-License-Identifier: MIT
// Checks the graphics the build made in <build>/resources/graphics against what the screens rely on:
// the frame names of every sheet, the sizes layouts depend on, and the pixel size of every variant.
#include "assets/tool/ImageVariant.h"
#include "tests/support/TestPaths.h"

#include <QImageReader>
#include <QString>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace velmora::assets {
namespace {

using Json = nlohmann::ordered_json;

// Reads the finished sheets and pictures back from disk and compares them with the tables here.
// The sheet tests take their names from expectedFrames, load each definition with readSheet and
// check its frames, positions and index. Definitions and tables count in units while the files
// count in pixels; imageVariants gives the scale between them and pixelLength does the rounding.
// The tests share only constant tables, so they can run in any order, but the resources must be
// built first.
std::filesystem::path graphicsDir() {
    return test::binaryDir() / "resources" / "graphics";
}

// A missing file gives a null value and broken JSON a discarded one, without an exception. Neither
// is an object, so a single is_object() check covers both.
Json readSheet(const std::string& sheet) {
    std::ifstream in(graphicsDir() / "imagesheet" / (sheet + ".json"));
    if (!in)
        return {};
    return Json::parse(in, nullptr, false);
}

// Asks the reader for the size instead of loading the whole picture. A missing or unreadable file
// gives an invalid size, -1 × -1.
QSize pixelSizeOf(const std::filesystem::path& file) {
    return QImageReader(QString::fromStdString(file.string())).size();
}

// Gives tmp-00 to tmp-11. The padding to two digits makes the order by name equal the order by
// number; without it tmp-10 would sort before tmp-2.
std::vector<std::string> animationFrames() {
    std::vector<std::string> names;
    for (int i = 0; i < 12; ++i)
        names.push_back((i < 10 ? "tmp-0" : "tmp-") + std::to_string(i));
    return names;
}

// Every frame the screens name, by sheet.
const std::map<std::string, std::vector<std::string>>& expectedFrames() {
    // Built at the first call and kept until the program ends, so the returned reference stays
    // valid. The order of names within a sheet does not matter, as they are compared as a set.
    static const std::map<std::string, std::vector<std::string>> frames{
        {"imagesheet_static0",
         {"arrow-detail-white",
          "arrow-detail",
          "back-button-en",
          "back-button-fr",
          "basket-button",
          "btn-ok-en",
          "btn-ok-fr",
          "button-backgd-gray",
          "button-backgd-red",
          "combobox-select-arrow-backgd",
          "combobox_backgd",
          "couleur_barre",
          "delivery-button-en",
          "dough-info-close",
          "home-item-2",
          "home-item-3",
          "home-item-5",
          "home-menu-button",
          "info-button",
          "item-switch-off",
          "item-switch-on",
          "item-switch",
          "loading",
          "menu-group-backgd",
          "menu-group-sel-off",
          "menu-group-sel-on",
          "my-menu-cell-backgd-hd",
          "my-menu-cell-border-hd",
          "my-order-item-backgd",
          "order-button-en",
          "order-button-fr",
          "order-detail-switch-backgd-off",
          "order-filter-btn-off",
          "order-filter-btn-on",
          "order-filter-delivery-icon",
          "order-item-delivery-icon-gray",
          "pizza-remove-comonent-backgd",
          "pizza_panel_backgd",
          "quantity-item",
          "sep_dessous",
          "sep_dessus",
          "to-take-button-en",
          "to-take-button-fr"}},
        {"imagesheet_static1",
         {"delivery-button-fr",
          "edit-button-en",
          "edit-button-fr",
          "fond_barre",
          "home-item-1",
          "home-item-4",
          "info-btn",
          "menu-en",
          "menu-fr",
          "menu-group-delete-btn",
          "my-order-item-add-btn",
          "my-order-item-dec-btn",
          "my-order-item-del-btn",
          "my-order-total-panel",
          "ok-button-en",
          "ok-button-fr",
          "order-detail-switch-backgd-on",
          "order-detail-switch",
          "order-item-delivery-icon-red",
          "order-title-panel",
          "product-detail-add-btn",
          "product-detail-del-btn"}},
        {"imagesheet_static2",
         {"accept_order_button", "delivery_man_icon", "history_icon", "new_order_button",
          "order_history_entry_bg", "pizza_chef_icon", "refuse_order_button"}},
        {"imagesheet_combobox", {"cmb_left", "cmb_middle", "cmb_right"}},
        {"animation_init", animationFrames()},
    };
    return frames;
}

// One frame whose size is pinned, in units. The sheet is part of the key: a frame that moves to
// another sheet needs its row changed here as well as in expectedFrames.
struct FixedSize {
    const char* sheet;
    const char* frame;
    int width;
    int height;
};

// Sizes that layouts are built on: the switches' knob travel, the selector's caps, the animation.
const FixedSize fixedFrameSizes[] = {
    {"imagesheet_static0", "item-switch-on", 62, 29},
    {"imagesheet_static0", "item-switch-off", 62, 29},
    {"imagesheet_static0", "item-switch", 27, 27},
    {"imagesheet_static1", "order-detail-switch-backgd-on", 55, 26},
    {"imagesheet_static0", "order-detail-switch-backgd-off", 55, 26},
    {"imagesheet_static1", "order-detail-switch", 25, 25},
    {"imagesheet_combobox", "cmb_left", 30, 50},
    {"imagesheet_combobox", "cmb_middle", 2, 50},
    {"imagesheet_combobox", "cmb_right", 40, 50},
    {"animation_init", "tmp-00", 105, 75},
    {"animation_init", "tmp-11", 105, 75},
};

// The result points into the given sheet, so the sheet must outlive it; null when no frame has the
// name.
const Json* findFrame(const Json& sheet, const std::string& name) {
    for (const auto& frame : sheet["spriteInfo"]["frames"])
        if (frame["name"] == name)
            return &frame;
    return nullptr;
}

TEST(BuiltSheets, holdEveryFrameTheScreensNameAndNoOther) {
    for (const auto& [sheet, names] : expectedFrames()) {
        const Json definition = readSheet(sheet);
        // Stops the whole test at the first bad sheet, because the lookups below need an object.
        ASSERT_TRUE(definition.is_object()) << sheet << ".json is missing or unreadable";
        std::set<std::string> built;
        for (const auto& frame : definition["spriteInfo"]["frames"])
            built.insert(frame["name"].get<std::string>());
        // Comparing sets fails both for a missing frame and for an extra one, so a new picture has
        // to be added to expectedFrames too. A frame listed twice would fold into one here; the
        // index test catches that, as one key cannot hold two numbers.
        EXPECT_EQ(built, std::set<std::string>(names.begin(), names.end())) << sheet;
    }
}

TEST(BuiltSheets, keepTheSizesLayoutsDependOn) {
    for (const auto& fixed : fixedFrameSizes) {
        const Json definition = readSheet(fixed.sheet);
        const Json* frame = findFrame(definition, fixed.frame);
        ASSERT_NE(frame, nullptr) << fixed.frame;
        // The source size is that of the whole picture. The plain width and height belong to the
        // piece packed into the sheet, which may be smaller.
        EXPECT_EQ((*frame)["sourceWidth"], fixed.width) << fixed.frame;
        EXPECT_EQ((*frame)["sourceHeight"], fixed.height) << fixed.frame;
    }
    // The table pins only the first and last animation frame; this loop holds all twelve to the
    // same size.
    const Json animation = readSheet("animation_init");
    for (const auto& name : animationFrames()) {
        const Json* frame = findFrame(animation, name);
        ASSERT_NE(frame, nullptr) << name;
        EXPECT_EQ((*frame)["sourceWidth"], 105) << name;
        EXPECT_EQ((*frame)["sourceHeight"], 75) << name;
    }
}

TEST(BuiltSheets, placeFramesInsideTheSheetWithoutOverlap) {
    for (const auto& [sheet, names] : expectedFrames()) {
        const Json definition = readSheet(sheet);
        const auto& frames = definition["spriteInfo"]["frames"];
        // In units, like the frame positions, not in pixels of the sheet's picture files.
        const int width = definition["spriteInfo"]["sheetContentWidth"];
        const int height = definition["spriteInfo"]["sheetContentHeight"];
        for (std::size_t i = 0; i < frames.size(); ++i) {
            const auto& a = frames[i];
            const int ax = a["x"], ay = a["y"], aw = a["width"], ah = a["height"];
            EXPECT_GE(ax, 0);
            EXPECT_GE(ay, 0);
            EXPECT_LE(ax + aw, width) << a["name"];
            EXPECT_LE(ay + ah, height) << a["name"];
            // The packed piece sits at sourceX, sourceY within its whole picture and must not
            // reach past the picture's edge.
            EXPECT_LE(int(a["sourceX"]) + aw, int(a["sourceWidth"])) << a["name"];
            EXPECT_LE(int(a["sourceY"]) + ah, int(a["sourceHeight"])) << a["name"];
            // Starting at i + 1 visits each pair once and never compares a frame with itself.
            for (std::size_t j = i + 1; j < frames.size(); ++j) {
                const auto& b = frames[j];
                const int bx = b["x"], by = b["y"], bw = b["width"], bh = b["height"];
                // Two rectangles are clear of each other once one ends at or before the other's
                // start on either axis. Touching is allowed: a frame at x 0, 62 wide, and another
                // at x 62 pass.
                const bool apart = ax + aw <= bx || bx + bw <= ax || ay + ah <= by || by + bh <= ay;
                EXPECT_TRUE(apart) << sheet << ": " << a["name"] << " overlaps " << b["name"];
            }
        }
    }
}

TEST(BuiltSheets, indexEachFrameByItsPictureName) {
    for (const auto& [sheet, names] : expectedFrames()) {
        const Json definition = readSheet(sheet);
        const auto& frames = definition["spriteInfo"]["frames"];
        const auto& index = definition["frameInfo"];
        // True for names that start with "animation_". The .gif is only part of the index key: the
        // animation's sheet is still stored as .png, as the variant test below expects.
        const std::string extension = sheet.rfind("animation_", 0) == 0 ? ".gif" : ".png";
        // With equal counts, and every frame's key found below, the index cannot hold an entry
        // that belongs to no frame.
        EXPECT_EQ(index.size(), frames.size()) << sheet;
        for (std::size_t i = 0; i < frames.size(); ++i) {
            const std::string key = frames[i]["name"].get<std::string>() + extension;
            ASSERT_TRUE(index.contains(key)) << sheet << ": " << key;
            // The index counts from 1 in the order of the frames array: the frame at position 0
            // has number 1.
            EXPECT_EQ(index[key], i + 1) << sheet << ": " << key;
        }
    }
}

// Works on the expected names alone; the first test ties them to the built files. A name in two of
// these sheets would make a search by name depend on which sheet is looked at first.
TEST(BuiltSheets, searchedSheetsShareNoName) {
    std::map<std::string, std::string> owner;
    // emplace refuses a name that is already there and keeps its first owner, so the message can
    // name both sheets.
    for (const char* sheet : {"imagesheet_static0", "imagesheet_static1", "imagesheet_static2"})
        for (const auto& name : expectedFrames().at(sheet))
            EXPECT_TRUE(owner.emplace(name, sheet).second)
                << name << " in " << owner[name] << " and " << sheet;
}

TEST(BuiltSheets, everyVariantHasThePixelsOfItsScale) {
    for (const auto& [sheet, names] : expectedFrames()) {
        const Json definition = readSheet(sheet);
        const double width = definition["spriteInfo"]["sheetContentWidth"];
        const double height = definition["spriteInfo"]["sheetContentHeight"];
        // A sheet 200 units wide must be 400 pixels wide in the base file and 600 in the -hd one.
        // The base file has an empty suffix and is checked here too.
        for (const auto& variant : imageVariants()) {
            const auto file = graphicsDir() / "imagesheet" / (sheet + variant.suffix + ".png");
            EXPECT_EQ(pixelSizeOf(file),
                      QSize(pixelLength(width, variant.scale), pixelLength(height, variant.scale)))
                << file;
        }
    }
}

// A picture by its path below the graphics folder, with its size in units. Give both sizes or
// neither: the width alone decides whether the comparison is exact.
struct Picture {
    const char* path;
    double width; ///< 0 where no size is fixed: only the variants must agree with each other
    double height;
};

// Pictures loaded as files; sizes given where screens show them at exactly that size.
const Picture pictures[] = {
    {"large/my-order-item-backgd.png", 311, 118},
    {"large/my-order-item-pizza-backgd.png", 0, 0},
    {"large/my-order-total-panel.png", 311, 60},
    {"large/my-menu-cell-backgd.png", 0, 0},
    {"large/my-menu-cell-border.png", 0, 0},
    {"large/product-detail-item-backgd.png", 0, 0},
    {"large/product-detail-title-panel.png", 0, 0},
    {"large/dough-info-backgd.png", 0, 0},
    {"large/order-other-period-backgd.png", 0, 0},
    {"large/popup_waiting.png", 0, 0},
    {"large/popup_keycode.png", 274, 129.5},
    {"large/btn-ok-en.png", 93.5, 34},
    {"large/main_menu_button_bg.png", 233, 95},
    {"large/logo-pizza-app.png", 113, 60},
    {"large/top-bar.jpg", 360, 56},
    {"payMyOrder.png", 90, 90},
    {"imageForPayment/bgImage.png", 0, 0},
    {"imageForPayment/visa.png", 0, 0},
    {"imageForPayment/mastercard.png", 0, 0},
    {"imageForPayment/amex.png", 0, 0},
    {"imageForPayment/disc.png", 0, 0},
    {"widgets/mask-progress.png", 0, 0},
    {"data-protection.png", 0, 0},
    {"logout.png", 0, 0},
    {"splash.png", 0, 0},
    {"default.png", 320, 480},
    {"default@2x.png", 320, 480},
    {"default-568h@2x.png", 320, 568},
};

TEST(BuiltPictures, existInEveryVariantAtItsScale) {
    for (const auto& picture : pictures) {
        const auto base = graphicsDir() / picture.path;
        const QSize basePixels = pixelSizeOf(base);
        // The base file may be the only source of the size, so nothing after this makes sense
        // without it.
        ASSERT_TRUE(basePixels.isValid()) << base;
        // The base file is drawn at 2 pixels a unit; where no size is fixed, it tells the size.
        const double baseScale = imageVariants().front().scale;
        // A base file 187 pixels wide counts as 93.5 units, so the variant at 1.25 should have
        // 116.875, rounded to 117 pixels.
        const double width = picture.width ? picture.width : basePixels.width() / baseScale;
        const double height = picture.height ? picture.height : basePixels.height() / baseScale;
        for (const auto& variant : imageVariants()) {
            const auto file = graphicsDir() / variantFileName(picture.path, variant.suffix);
            const QSize expected(pixelLength(width, variant.scale), pixelLength(height, variant.scale));
            const QSize actual = pixelSizeOf(file);
            // Unfixed sizes come back from rounded pixels, so allow that one pixel.
            const int slack = picture.width ? 0 : 1;
            // Why one pixel can go astray: 50.2 units make a base of 100 pixels, which reads back
            // as 50 units and predicts 150 at scale 3, while the real picture has 150.6, so 151. A
            // missing variant reads as -1 and still fails, since pixelLength never gives less than
            // 1.
            EXPECT_NEAR(actual.width(), expected.width(), slack) << file;
            EXPECT_NEAR(actual.height(), expected.height(), slack) << file;
        }
    }
}

} // namespace
} // namespace velmora::assets
