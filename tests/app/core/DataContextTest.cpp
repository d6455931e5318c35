// SPDX-License-Identifier: MIT
#include "app/core/DataContext.h"

#include "app/core/DocumentsDirectory.h"
#include "app/core/Events.h"
#include "app/core/SettingsKeys.h"
#include "tests/app/core/CoreTestSupport.h"
#include "tests/support/TestPaths.h"

#include <gtest/gtest.h>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <memory>

namespace velmora::app {
namespace {

using json = nlohmann::ordered_json;
using test::pathOf;

/// A data context on a temporary documents folder that counts the shop code requests.
struct AppRun {
    // The lambdas keep `this`, so an AppRun has to stay where it was built. Members are
    // constructed in the order of their declaration below, not of this list: the bus comes first
    // because the context and the subscription both use it.
    explicit AppRun(const std::filesystem::path& documents, std::string language = "en-GB")
        : preference(std::move(language))
        , context(documents, velmora::test::resourcesDir(), bus, [this] { return preference; })
        , placeCodeRequests(bus, events::showPlaceCodeDialog,
                            [this](const engine::Event&) { ++askedForCode; })
    {
    }
    engine::EventBus bus;
    // Read through the lambda each time the context asks, so a test can change the language
    // between two calls of init.
    std::string preference;
    DataContext context;
    int askedForCode = 0;
    // Declared last and so destroyed first, while the bus and the counter its handler uses still
    // exist.
    engine::Subscription placeCodeRequests;
};

// Reads from disk and not from the context, so the tests see what was really written. It throws if
// the file is missing.
json settingsFile(const std::filesystem::path& documents)
{
    return test::readJson(documents / "UserDefaultData.json");
}

TEST(DataContext, FirstInitResetsTheOrderAndVersionsAndAsksForAShopCode)
{
    QTemporaryDir dir;
    AppRun run(pathOf(dir));
    run.context.init();

    // ordered_json keeps its keys in a vector, so this equality asks for the same order of keys as
    // well as the same values.
    EXPECT_EQ(settingsFile(pathOf(dir)), (json{{"IS_PIZZA_DATA_SET", false},
                                               {"PUSH_TOKEN_ID", "#empty#"},
                                               {"ACCOUNT_ID", "#empty#"},
                                               {"ORDER_STATUS", 0},
                                               {"DATA_VERSION", 0},
                                               {"IMAGES_VERSION", 0}}));
    EXPECT_EQ(run.askedForCode, 1);
    // The preference en-GB is reduced to its language part.
    EXPECT_EQ(run.context.Language(), "en");
    EXPECT_FALSE(run.context.getText("history").empty());
}

TEST(DataContext, InitWithAShopSetVerifiesTheStoredShopAndKeepsTheCounters)
{
    QTemporaryDir dir;
    // The flag together with the key code 42 is what makes init verify a shop instead of asking
    // for a code.
    const json stored = {{"IS_PIZZA_DATA_SET", true}, {"CURRENT_PIZZA_KEY_CODE", "42"},
                         {"ORDER_STATUS", 101},       {"DATA_VERSION", 3},
                         {"IMAGES_VERSION", 5},       {"ACCOUNT_ID", "acc-1"}};
    test::writeFile(pathOf(dir) / "UserDefaultData.json", stored.dump());
    AppRun run(pathOf(dir));
    std::vector<std::string> verified;
    // Has to be set before init, which is where the callback is used.
    run.context.setVerifyStoredShop([&](const std::string& shop) { verified.push_back(shop); });

    run.context.init();
    // Comparing the whole list shows one call with the stored code, not merely that some call was
    // made.
    EXPECT_EQ(verified, std::vector<std::string>{"42"});
    EXPECT_EQ(run.askedForCode, 0);
    // Nothing was reset and nothing added: PUSH_TOKEN_ID is absent from the stored record and
    // stays absent.
    EXPECT_EQ(settingsFile(pathOf(dir)), stored);
}

TEST(DataContext, ChangeOfShopLeavesExactlyTheKeysOfTheOldRecordWithFreshDefaults)
{
    QTemporaryDir dir;
    const json before = {{"IS_PIZZA_DATA_SET", true},
                         {"PUSH_TOKEN_ID", "token"},
                         {"ACCOUNT_ID", "acc-1"},
                         {"ORDER_STATUS", 102},
                         {"DATA_VERSION", 3},
                         {"IMAGES_VERSION", 5},
                         {"CURRENT_PIZZA_KEY_CODE", "42"},
                         {"IS_APP_DATA_SYNCHRONIZED", true},
                         {"IS_APP_IMAGES_SYNCHRONIZED", true},
                         {"PLAYER_ID", "player-9"}};
    test::writeFile(pathOf(dir) / "UserDefaultData.json", before.dump());
    std::filesystem::create_directories(pathOf(dir) / "velmora" / "v1.0" / "pizza-shops" / "42" / "data");
    test::writeFile(pathOf(dir) / "velmora" / "v1.0" / "pizza-shops" / "42" / "data" / "pizza-info.json",
                    "{}");
    AppRun run(pathOf(dir));
    // The record names shop 42, so the first init asks for it to be verified. The answer plays no
    // part in this test.
    run.context.setVerifyStoredShop([](const std::string&) {});
    run.context.init();
    // Done before the wipe, so the rest of the test covers a context that has already used these
    // files and not a fresh one.
    run.context.fetchStripeId(StateFiles::ShopStripeData);
    run.context.fetchStripeId(StateFiles::LoginData);
    run.context.fetchVersion();

    run.context.deleteDocumentsDirectory();
    EXPECT_FALSE(std::filesystem::exists(pathOf(dir) / "UserDefaultData.json"));
    // The same context starts again without a settings file, as it does after a change of shop.
    run.context.init();

    // Starts from the old record, so assigning to existing keys keeps their order. Five values
    // fall back, for example ORDER_STATUS from 102 to 0 and DATA_VERSION from 3 to 0. The account,
    // the player, the key code and both synchronized flags keep their values although the file was
    // deleted, so they come from the context's memory.
    json expected = before;
    expected["IS_PIZZA_DATA_SET"] = false;
    expected["PUSH_TOKEN_ID"] = "#empty#";
    expected["ORDER_STATUS"] = 0;
    expected["DATA_VERSION"] = 0;
    expected["IMAGES_VERSION"] = 0;
    EXPECT_EQ(settingsFile(pathOf(dir)), expected);
    // The first init found a shop and asked for nothing; the one request comes from the init after
    // the wipe.
    EXPECT_EQ(run.askedForCode, 1);
    // The small files come back only at the next start, suspend or fetch.
    for (const char* file : {"liveversion.json", "shopStripeData.json", "loginData.json"})
        EXPECT_FALSE(std::filesystem::exists(pathOf(dir) / file)) << file;
}

TEST(DataContext, SecondRunOnTheSameDocumentsFindsTheFirstRunsSettings)
{
    QTemporaryDir dir;
    {
        // Lives in its own block, so the first run is fully destroyed before the second opens the
        // same folder.
        AppRun first(pathOf(dir));
        first.context.init();
        first.context.setUserDefault(settingsKeys::accountId, "acc-1");
        first.context.setUserDefault(settingsKeys::playerId, "player-9");
    }
    AppRun second(pathOf(dir));
    second.context.init();

    EXPECT_EQ(second.context.getUserDefault(settingsKeys::accountId), json("acc-1"));
    EXPECT_EQ(second.context.getUserDefault(settingsKeys::playerId), json("player-9"));
    // Shows that the second run could read the file just as the first one left it.
    EXPECT_TRUE(second.context.settings().lastUnreadableCopy().empty());
}

TEST(DataContext, EveryInitChoosesTheLanguageAgain)
{
    QTemporaryDir dir;
    AppRun run(pathOf(dir), "fr-FR");
    run.context.init();
    EXPECT_EQ(run.context.Language(), "fr");
    // Copied now, because the next init changes what the same key returns.
    const std::string french = run.context.getText("history");

    run.preference = "en-US";
    run.context.init();
    EXPECT_EQ(run.context.Language(), "en");
    // The texts have to change along with the language code, not the code alone.
    EXPECT_NE(run.context.getText("history"), french);
}

TEST(DataContext, RepeatedInitsListenForNetworkReportsOnce)
{
    QTemporaryDir dir;
    AppRun run(pathOf(dir));
    run.context.init();
    run.context.init();
    // A second init that added its listener to the first would make this 2, and each report would
    // be handled twice.
    EXPECT_EQ(run.bus.listenerCount(events::networkStatusChanged), 1u);
}

TEST(DataContext, WipeDeletesFilesAtEveryDepthAndKeepsFolders)
{
    QTemporaryDir dir;
    // Lies outside the wiped folder and is reached only by the link made below.
    QTemporaryDir outside;
    namespace fs = std::filesystem;
    const fs::path deep = pathOf(dir) / "velmora" / "v1.0" / "pizza-shops" / "42" / "images";
    fs::create_directories(deep);
    for (const fs::path& file : {pathOf(dir) / "loginData.json", pathOf(dir) / "liveversion.json",
                                 pathOf(dir) / "shopStripeData.json", deep / "pizza.png"})
        test::writeFile(file, "x");
    test::writeFile(pathOf(outside) / "keep.txt", "outside");
    // A wipe that followed this link would delete keep.txt in a folder that is not its own.
    fs::create_directory_symlink(pathOf(outside), pathOf(dir) / "link");

    AppRun run(pathOf(dir));
    run.context.deleteDocumentsDirectory();

    EXPECT_TRUE(fs::is_directory(deep));
    EXPECT_TRUE(fs::is_empty(deep));
    EXPECT_FALSE(fs::exists(pathOf(dir) / "loginData.json"));
    // symlink_status looks at the link itself. A plain exists would follow it and take a dangling
    // link for a deleted one.
    EXPECT_FALSE(fs::exists(fs::symlink_status(pathOf(dir) / "link")));
    EXPECT_EQ(test::readFile(pathOf(outside) / "keep.txt"), "outside");
}

/// A chain of folders deeper than a path may be long, made folder by folder, with a file at its
/// bottom: no walk by path can read it. Removed by its handles again.
class UnreadableChain {
public:
    explicit UnreadableChain(const std::filesystem::path& at)
        : m_top(at)
    {
        // A single name of 200 characters is allowed, but 24 levels with a slash each give 24 ×
        // 201 = 4824 characters, more than the 4096 Linux accepts for a path.
        const std::string name(200, 'd');
        // Each step works relative to the handle of the folder above, so no call is ever given the
        // long path.
        int fd = ::open(at.c_str(), O_RDONLY | O_DIRECTORY);
        ::mkdirat(fd, name.c_str(), 0755);
        for (int depth = 0; depth < 24 && fd >= 0; ++depth) {
            ::mkdirat(fd, name.c_str(), 0755);
            // The inner folder is opened before the outer handle is closed, so one handle is
            // enough at any depth. If this fails, fd becomes negative and the loop ends.
            const int inner = ::openat(fd, name.c_str(), O_RDONLY | O_DIRECTORY);
            ::close(fd);
            fd = inner;
        }
        if (fd >= 0) {
            ::close(::openat(fd, "bottom.txt", O_WRONLY | O_CREAT, 0644));
            ::close(fd);
        }
    }
    // Empties the top folder but leaves the folder itself in place.
    ~UnreadableChain() { removeBelow(::open(m_top.c_str(), O_RDONLY | O_DIRECTORY)); }

private:
    // Takes over fd and closes it. Goes to the bottom first, because a folder can be removed only
    // once it is empty.
    static void removeBelow(int fd)
    {
        if (fd < 0)
            return;
        // Names are collected before anything is deleted, so the listing is not changed while it
        // is being read and its stream is closed before the descent.
        std::vector<std::pair<std::string, bool>> entries;
        // closedir also closes the handle given to fdopendir. The duplicate is used up there, and
        // fd stays open for the openat and unlinkat calls below.
        if (DIR* d = ::fdopendir(::dup(fd))) {
            while (const dirent* e = ::readdir(d))
                if (std::string(e->d_name) != "." && std::string(e->d_name) != "..")
                    entries.emplace_back(e->d_name, e->d_type == DT_DIR);
            ::closedir(d);
        }
        for (const auto& [name, isFolder] : entries) {
            if (isFolder)
                removeBelow(::openat(fd, name.c_str(), O_RDONLY | O_DIRECTORY));
            ::unlinkat(fd, name.c_str(), isFolder ? AT_REMOVEDIR : 0);
        }
        ::close(fd);
    }
    std::filesystem::path m_top;
};

TEST(DataContext, WipeGoesOnPastFoldersItCannotRead)
{
    QTemporaryDir dir;
    namespace fs = std::filesystem;
    std::vector<fs::path> files;
    // Declared after dir and so destroyed before it: the chains are gone by the time the temporary
    // folder removes itself.
    std::vector<std::unique_ptr<UnreadableChain>> chains;
    for (int i = 0; i < 12; ++i) {
        const fs::path folder = pathOf(dir) / ("folder" + std::to_string(i));
        fs::create_directories(folder);
        // True for 1, 5 and 9, which gives three chains spread among nine folders with an ordinary
        // file.
        if (i % 4 == 1)
            chains.push_back(std::make_unique<UnreadableChain>(folder));
        else
            files.push_back(folder / "file.json");
    }
    for (const fs::path& file : files)
        test::writeFile(file, "x");

    // The result counts what could not be handled, here 3 for the three chains. All nine files
    // must be gone, so the walk may not end at the first failure.
    EXPECT_EQ(deleteFilesBelow(pathOf(dir)), 3) << "one unreadable folder per chain";
    for (const fs::path& file : files)
        EXPECT_FALSE(fs::exists(file)) << file;
}

} // namespace
} // namespace velmora::app
