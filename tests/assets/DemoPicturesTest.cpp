// SPDX-License-Identifier: MIT
// Checks the demo shop's pictures against its data: every picture the catalog names is there, decodes
// and has the size its screens are drawn for; demo/IMAGES.md lists exactly those; nothing else would
// be published in the images archive.
#include "tests/support/TestPaths.h"

#include <QImage>
#include <QString>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>

namespace velmora::assets {
namespace {

namespace fs = std::filesystem;
using Json = nlohmann::ordered_json;

fs::path catalogDir()
{
    return test::sourceDir() / "demo" / "catalog";
}

Json readJson(const fs::path& file)
{
    std::ifstream in(file);
    return in ? Json::parse(in, nullptr, false) : Json();
}

std::string text(const Json& value)
{
    return value.is_string() ? value.get<std::string>() : value.is_number_integer() ? value.dump() : "";
}

// The picture paths below the images folder that the app asks for, derived from the data files the
// way the catalog builds its image paths.
std::set<std::string> picturesNamedByData()
{
    std::set<std::string> names{"pizza-logo.png", "pizza-home-background.jpg"};
    const fs::path data = catalogDir() / "data";
    const Json categories = readJson(data / "categories.json");
    for (const Json& category : categories.value("list", Json::array())) {
        const std::string id = text(category.value("id", Json()));
        names.insert("categories/menu-item-" + id + ".png");
        const Json file = readJson(data / (id + ".json"));
        for (const Json& product : file.value("products", Json::array())) {
            names.insert("products/product-" + text(product.value("id", Json())) + ".png");
            for (const Json& slot : product.value("group-items", Json::array()))
                names.insert("menus/menu-group-" + text(slot) + ".png");
        }
    }
    return names;
}

QSize expectedSize(const std::string& picture)
{
    // Pixels at 2 a point: the logo fills the side menu's 237.5 × 100 foot, the home picture the
    // 360 × 571 main page; category and slot rows take small square pictures, products large ones.
    static const std::map<std::string, QSize> exact{{"pizza-logo.png", {475, 200}},
                                                    {"pizza-home-background.jpg", {720, 1142}}};
    if (const auto found = exact.find(picture); found != exact.end())
        return found->second;
    if (picture.starts_with("products/"))
        return {240, 240};
    return {120, 120};
}

TEST(DemoPictures, everyPictureTheDataNamesIsThereAtItsSize)
{
    const std::set<std::string> named = picturesNamedByData();
    // A data file that failed to read would leave only the two fixed pictures and pass unnoticed.
    ASSERT_GT(named.size(), 2U);
    for (const std::string& picture : named) {
        const fs::path file = catalogDir() / "images" / picture;
        const QImage image(QString::fromStdString(file.string()));
        EXPECT_FALSE(image.isNull()) << picture << ": missing or not a readable picture";
        if (!image.isNull()) {
            EXPECT_EQ(image.size(), expectedSize(picture)) << picture;
        }
    }
}

TEST(DemoPictures, theListInImagesMdIsTheDataOwn)
{
    std::ifstream in(test::sourceDir() / "demo" / "IMAGES.md");
    ASSERT_TRUE(in);
    // The list is the page's plain fenced block; blocks with a language ("```sh") are commands.
    std::set<std::string> listed;
    enum class Block { None, List, Other } block = Block::None;
    for (std::string line; std::getline(in, line);) {
        if (line.starts_with("```"))
            block = block != Block::None ? Block::None : line == "```" ? Block::List : Block::Other;
        else if (block == Block::List && !line.empty())
            listed.insert(line);
    }
    EXPECT_EQ(listed, picturesNamedByData());
}

TEST(DemoPictures, noPictureIsPublishedThatNothingNames)
{
    const std::set<std::string> named = picturesNamedByData();
    std::ostringstream strays;
    for (const auto& entry : fs::recursive_directory_iterator(catalogDir() / "images")) {
        const std::string relative = fs::relative(entry.path(), catalogDir() / "images").generic_string();
        if (entry.is_regular_file() && !named.contains(relative))
            strays << relative << " ";
    }
    EXPECT_EQ(strays.str(), "");
}

} // namespace
} // namespace velmora::assets
