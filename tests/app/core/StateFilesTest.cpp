// SPDX-License-Identifier: MIT
#include "app/core/StateFiles.h"

#include "tests/app/core/CoreTestSupport.h"

#include <gtest/gtest.h>

namespace velmora::app {
namespace {

using json = nlohmann::ordered_json;
using test::pathOf;

// Checks how StateFiles keeps three small JSON files in step with its memory. A fetch reads a file
// that has content and writes one from memory when it is missing or empty; content that does not
// fit changes neither side. Saving goes the other way and replaces the file. Comparing raw bytes
// after a fetch shows that a file was left alone.
TEST(StateFiles, MissingFilesAreWrittenFromMemory)
{
    QTemporaryDir dir;
    StateFiles files(pathOf(dir));
    files.fetchStripeId(StateFiles::ShopStripeData);
    files.fetchStripeId(StateFiles::LoginData);
    files.fetchVersion();

    EXPECT_EQ(test::readJson(pathOf(dir) / "shopStripeData.json"), json::object());
    // The login state is a bare JSON boolean, not an object with a field.
    EXPECT_EQ(test::readJson(pathOf(dir) / "loginData.json"), json(false));
    EXPECT_EQ(test::readJson(pathOf(dir) / "liveversion.json"), (json{{"version", 1.3}}));
}

TEST(StateFiles, EmptyFilesAreWrittenFromMemoryAsMissingOnesAre)
{
    // An empty file is what a crash may leave of a first write, which is not flushed to disk.
    QTemporaryDir dir;
    // All three files exist with zero bytes, which is not valid JSON, yet must not be reported as
    // an error.
    for (const char* name : {"shopStripeData.json", "loginData.json", "liveversion.json"})
        test::writeFile(pathOf(dir) / name, "");
    StateFiles files(pathOf(dir));
    files.fetchStripeId(StateFiles::ShopStripeData);
    files.fetchStripeId(StateFiles::LoginData);
    files.fetchVersion();

    EXPECT_EQ(files.lastError(), "");
    EXPECT_EQ(test::readJson(pathOf(dir) / "shopStripeData.json"), json::object());
    EXPECT_EQ(test::readJson(pathOf(dir) / "loginData.json"), json(false));
    EXPECT_EQ(test::readJson(pathOf(dir) / "liveversion.json"), (json{{"version", 1.3}}));
}

TEST(StateFiles, PresentFilesAreReadAndNotRewritten)
{
    QTemporaryDir dir;
    const std::string stripe = R"({"stripe_id": "acct_1", "subscription": "business"})";
    const std::string version = R"({"version": 1.2})";
    test::writeFile(pathOf(dir) / "shopStripeData.json", stripe);
    test::writeFile(pathOf(dir) / "loginData.json", "false");
    test::writeFile(pathOf(dir) / "liveversion.json", version);

    StateFiles files(pathOf(dir));
    files.fetchStripeId(StateFiles::ShopStripeData);
    files.fetchStripeId(StateFiles::LoginData);
    files.fetchVersion();

    EXPECT_EQ(files.stripeIdArr().at("subscription"), "business");
    EXPECT_FALSE(files.isLogin());
    // The version read from the file, 1.2, is kept apart from the one built into the app, which
    // current() still returns and which no fetch replaces here.
    EXPECT_EQ(files.localVersion(), (json{{"version", 1.2}}));
    EXPECT_EQ(files.current(), StateFiles::builtInVersion());
    // The bytes are compared, not the parsed values, because a rewrite could keep the values and
    // still change the layout.
    EXPECT_EQ(test::readFile(pathOf(dir) / "shopStripeData.json"), stripe);
    EXPECT_EQ(test::readFile(pathOf(dir) / "loginData.json"), "false");
    EXPECT_EQ(test::readFile(pathOf(dir) / "liveversion.json"), version);
}

TEST(StateFiles, UnusableContentLeavesMemoryAndFileAlone)
{
    // Each file fails in two ways: text that does not parse, and valid JSON of the wrong kind, a
    // list where an object is needed or an object where a boolean is.
    const std::pair<const char*, const char*> cases[] = {
        {"shopStripeData", "not json"},
        {"shopStripeData", "[1]"},
        {"loginData", "{\"isLogin\": true}"},
        {"loginData", "tru"},
    };
    for (const auto& [name, bytes] : cases) {
        SCOPED_TRACE(std::string(name) + ": " + bytes);
        QTemporaryDir dir;
        const auto path = pathOf(dir) / (std::string(name) + ".json");
        test::writeFile(path, bytes);
        StateFiles files(pathOf(dir));
        // The name picks both the file, with ".json" added, and the value in memory that it fills.
        files.fetchStripeId(name);
        EXPECT_EQ(files.stripeIdArr(), json::object());
        EXPECT_FALSE(files.isLogin());
        // Bad content stays where it is, without the copy and the fresh defaults that
        // SettingsStore would make.
        EXPECT_EQ(test::readFile(path), bytes);
        EXPECT_NE(files.lastError().find(name), std::string::npos) << files.lastError();
    }
}

TEST(StateFiles, SavingReplacesTheFileWithMemory)
{
    QTemporaryDir dir;
    StateFiles files(pathOf(dir));
    // The old file is never fetched, so nothing of it may be merged into what is saved.
    test::writeFile(pathOf(dir) / "shopStripeData.json", R"({"stripe_id": "old"})");
    files.setStripeIdArr({{"stripe_id", "acct_2"}, {"subscription", "basic"}});

    ASSERT_TRUE(files.save_stripeData(StateFiles::ShopStripeData));
    EXPECT_EQ(test::readJson(pathOf(dir) / "shopStripeData.json"),
              (json{{"stripe_id", "acct_2"}, {"subscription", "basic"}}));
    // Only known names are accepted. Any text would make a valid file name, so the check that no
    // file appeared matters as much as the result.
    EXPECT_FALSE(files.save_stripeData("somethingElse"));
    EXPECT_FALSE(std::filesystem::exists(pathOf(dir) / "somethingElse.json"));
}

} // namespace
} // namespace velmora::app
