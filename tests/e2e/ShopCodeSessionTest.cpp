// SPDX-License-Identifier: MIT
// The customer's first road through the built app: a --drive session against the storage peer and
// the web service with the demo shop published, from a fresh documents folder to the shop's home page.
#include "tests/e2e/DriveSession.h"

namespace velmora::test {
namespace {

using ShopCodeSession = DriveSession;

TEST_F(ShopCodeSession, TypingTheDemoCodeReachesTheShop)
{
    const auto answers =
        drive({R"({"cmd":"wait","text":"Enter your shop code","timeout_ms":5000})",
               R"({"cmd":"type","field":"placeCode","text":"Demo"})", R"({"cmd":"tap","id":"buttonOk"})",
               R"({"cmd":"wait","text":"Bella Velmora","timeout_ms":20000})", R"({"cmd":"advance","ms":500})",
               R"({"cmd":"tree"})", R"({"cmd":"quit"})"});
    ASSERT_EQ(answers.size(), 7u);
    for (const json& a : answers)
        EXPECT_TRUE(a["ok"].get<bool>()) << a.dump();
    EXPECT_EQ(answers[5]["scene"], "homePage");
    // The wait ran with the wall clock: the answers came well within the requests' time-outs.
    EXPECT_LT(answers[3]["waited_ms"].get<double>(), 15000);
    const json settings = json::parse(std::ifstream(docs / "UserDefaultData.json"));
    EXPECT_EQ(settings["CURRENT_PIZZA_KEY_CODE"], "1001");
    EXPECT_EQ(settings["IS_PIZZA_DATA_SET"], true);
}

// A first shop whose pictures cannot be fetched leaves the device unset; the demo's code then brings
// the demo's whole catalog, although its data version is lower than the first shop's.
TEST_F(ShopCodeSession, AfterAShopWhoseImagesFailedTheDemoCodeReachesTheDemosCategories)
{
    addShop("shop-a", "shop-a");
    putArchive("shop-a", "data", 3, catalogFiles("shop A's pizza"));
    putVersionFile("shop-a", R"({"data": 3, "images": 1})"); // the images archive is missing
    const std::string failed = "The shop's menu could not be updated. Please try again later.";
    const auto answers =
        drive({R"({"cmd":"wait","text":"Enter your shop code","timeout_ms":5000})",
               R"({"cmd":"type","field":"placeCode","text":"shop-a"})", R"({"cmd":"tap","id":"buttonOk"})",
               json{{"cmd", "wait"}, {"text", failed}, {"timeout_ms", 20000}}.dump(),
               R"({"cmd":"tap","id":"buttonOk"})",
               R"({"cmd":"wait","text":"Enter your shop code","timeout_ms":5000})",
               R"({"cmd":"type","field":"placeCode","text":"demo"})", R"({"cmd":"tap","id":"buttonOk"})",
               R"({"cmd":"wait","text":"Bella Velmora","timeout_ms":20000})", R"({"cmd":"advance","ms":500})",
               R"({"cmd":"tree"})", R"({"cmd":"tap","id":"homeMenuCardButton"})",
               R"({"cmd":"advance","ms":1000})", R"({"cmd":"tree"})", R"({"cmd":"quit"})"});
    ASSERT_EQ(answers.size(), 15u);
    for (const json& a : answers)
        EXPECT_TRUE(a["ok"].get<bool>()) << a.dump();
    EXPECT_EQ(answers[10]["scene"], "homePage");
    const json& card = answers[13];
    EXPECT_EQ(card["scene"], "menuCardScene");
    std::vector<std::string> categories;
    for (const json& object : card["objects"])
        if (object["id"].is_string() && object["id"].get<std::string>().rfind("categoryTitle-", 0) == 0)
            categories.push_back(object["id"]);
    // The card draws the rows that fit on the screen: the demo's categories in their order.
    const std::vector<std::string> demo{"categoryTitle-pizzas",   "categoryTitle-menus",
                                        "categoryTitle-starters", "categoryTitle-salads",
                                        "categoryTitle-drinks",   "categoryTitle-desserts"};
    ASSERT_GE(categories.size(), 3u);
    EXPECT_EQ(categories, std::vector<std::string>(demo.begin(), demo.begin() + categories.size()));
    const json settings = json::parse(std::ifstream(docs / "UserDefaultData.json"));
    EXPECT_EQ(settings["CURRENT_PIZZA_KEY_CODE"], "1001");
    EXPECT_EQ(settings["IS_PIZZA_DATA_SET"], true);
    EXPECT_EQ(settings["IS_APP_IMAGES_SYNCHRONIZED"], true);
}

TEST_F(ShopCodeSession, UpdateDialogEndsTheAppUnderTheDriver)
{
    putObject("liveappversion", "liveversion.json", R"({"version": 1.4})");
    const std::string message = "A new version of the app is available. Please update it to keep ordering.";
    const std::vector<std::string> commands = {R"({"cmd":"wait","text":")" + message +
                                                   R"(","timeout_ms":10000})",
                                               R"({"cmd":"natives"})",
                                               R"({"cmd":"tap","id":"buttonOk"})",
                                               R"({"cmd":"advance","ms":1000})",
                                               R"({"cmd":"natives"})",
                                               R"({"cmd":"quit"})"};
    const auto answers = drive(commands);
    putObject("liveappversion", "liveversion.json", R"({"version": 1.3})");
    ASSERT_EQ(answers.size(), commands.size());
    for (const json& a : answers)
        EXPECT_TRUE(a["ok"].get<bool>()) << a.dump();
    EXPECT_EQ(answers[1]["exitRequested"], false);
    EXPECT_EQ(answers[4]["exitRequested"], true);
    EXPECT_EQ(answers[4]["storePages"].size(), 1u);
    EXPECT_TRUE(std::filesystem::exists(docs / "loginData.json")) << "the exit event ran";
}

} // namespace
} // namespace velmora::test
