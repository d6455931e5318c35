// SPDX-License-Identifier: MIT
#include "app/core/AppContext.h"

#include "app/core/LocalPushPlugin.h"
#include "app/core/SettingsKeys.h"
#include "engine/runtime/Runtime.h"
#include "tests/app/core/CoreTestSupport.h"
#include "tests/support/TestPaths.h"

#include <gtest/gtest.h>

namespace velmora::app {
namespace {

using json = nlohmann::ordered_json;
using test::pathOf;

// Drives a whole application context through start, suspend, resume and exit, and checks the
// files, events, alerts and push calls that result. The fixture builds the context on a temporary
// documents folder with a local push plugin; events are observed through the shared runtime and
// alerts are recorded instead of shown. Contexts built later in a test reuse the same folder,
// which is how restarts are simulated. Constructing a context already clears interrupted writes,
// while push registration waits for startUp.
Configuration testConfiguration()
{
    Configuration c;
    c.wsVelmoraURL = "http://127.0.0.1:8080";
    c.push.registrationAppId = "00000000-0000-4000-8000-000000000001";
    c.push.senderProjectNumber = "000000000000";
    c.payment.publishableKey = "pk_test_localsandbox000000000000";
    return c;
}

/// A fresh application context on a temporary documents folder.
class AppLifecycleTest : public ::testing::Test {
protected:
    QTemporaryDir documents;
    engine::Runtime runtime;
    test::RecordingAlerts alerts;
    // Not owned: it points into the plugin handed to the context built last, and dangles once that
    // context is gone.
    LocalPushPlugin* push = nullptr;
    // Declared after the folder, runtime and alerts it is built on, so it is destroyed before
    // them.
    std::unique_ptr<AppContext> app;

    void SetUp() override { app = makeApp("en-GB"); }

    std::string systemLanguage; ///< what the system reports as its languages

    std::unique_ptr<AppContext> makeApp(const std::string& language, const std::string& platform = "linux")
    {
        systemLanguage = language;
        auto plugin = std::make_unique<LocalPushPlugin>("player-1");
        // Taken before the plugin is moved into the setup, since afterwards the local unique_ptr
        // is empty.
        push = plugin.get();
        AppContextSetup setup{.configuration = testConfiguration(),
                              .documentsDir = pathOf(documents),
                              .resourcesDir = velmora::test::resourcesDir(),
                              .device = {.platformName = platform, .uiLanguage = language},
                              .languages = [this] {
                                  // Reads the member at each call, so a test can change the
                                  // language under a living context; the device's uiLanguage keeps
                                  // the value given at construction.
                                  return DeviceLanguages{.locale = systemLanguage, .ui = systemLanguage};
                              }};
        setup.pushPlugin = std::move(plugin);
        return std::make_unique<AppContext>(std::move(setup), runtime, alerts);
    }

    std::filesystem::path loginFile() const { return pathOf(documents) / "loginData.json"; }
};

TEST_F(AppLifecycleTest, SuspendWritesTheLoginFileBeforeItsEvent)
{
    app->startUp();
    // With the file gone, its presence in the listener can only come from suspend itself.
    std::filesystem::remove(loginFile());
    bool fileThere = false;
    int suspends = 0;
    engine::Subscription listener(runtime.events(), events::onApplicacionSuspend, [&](const engine::Event&) {
        ++suspends;
        // Looked up while the event is being delivered; a check after suspend returns could not
        // tell which came first.
        fileThere = std::filesystem::exists(loginFile());
    });

    app->lifecycle().suspend();
    EXPECT_EQ(suspends, 1);
    EXPECT_TRUE(fileThere);
    EXPECT_EQ(test::readJson(loginFile()), json(false));
}

TEST_F(AppLifecycleTest, ExitWritesTheLoginFileWithoutTheSuspendEvent)
{
    int suspends = 0;
    engine::Subscription listener(runtime.events(), events::onApplicacionSuspend,
                                  [&](const engine::Event&) { ++suspends; });
    // Called without a preceding startUp, so writing the login file on exit does not depend on it.
    app->lifecycle().exit();
    EXPECT_TRUE(std::filesystem::exists(loginFile()));
    EXPECT_EQ(suspends, 0);
}

TEST_F(AppLifecycleTest, StartAndResumeRunInit)
{
    int placeCodeRequests = 0;
    engine::Subscription listener(runtime.events(), events::showPlaceCodeDialog,
                                  [&](const engine::Event&) { ++placeCodeRequests; });
    app->lifecycle().start();
    EXPECT_EQ(app->dataContext().getUserDefault(settingsKeys::orderStatus), json(0));

    // The resumed app must ask for the language again: "fr-FR" replaces "en-GB" and is reduced to
    // "fr".
    systemLanguage = "fr-FR"; // changed in the system's settings while the app was away
    app->lifecycle().suspend();
    app->lifecycle().resume();
    // One request from start and one from resume; suspend adds none.
    EXPECT_EQ(placeCodeRequests, 2);
    EXPECT_EQ(app->dataContext().Language(), "fr");
}

TEST_F(AppLifecycleTest, OwnNotificationsShowNothingAndOthersShowTheAlert)
{
    struct Case {
        const char* name;
        std::optional<json> data;
        bool isActive;
        bool silent;
    };
    // A notification counts as the app's own only when its data is an object whose foo is "cust",
    // whether or not the app is active. The last row carries the bare string "cust", which must
    // still show the alert and must not break the lookup of foo.
    const Case cases[] = {
        {"own, app active", json{{"foo", "cust"}}, true, true},
        {"own, app in the background", json{{"foo", "cust"}}, false, true},
        {"other data", json{{"foo", "shop"}}, true, false},
        {"no data", std::nullopt, true, false},
        {"data that is not a record", json("cust"), true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The recorder is shared by all rows, so an alert left from an earlier row would spoil the
        // counts below.
        alerts.shown.clear();
        EXPECT_EQ(app->lifecycle().DidReceiveRemoteNotification("Your pizza is ready", c.data, c.isActive),
                  c.silent);
        if (c.silent) {
            EXPECT_TRUE(alerts.shown.empty());
        } else {
            // Stops the test here if no alert came, as the lines below index into the list.
            ASSERT_EQ(alerts.shown.size(), 1u);
            EXPECT_EQ(alerts.shown[0].title, "Velmorapp");
            EXPECT_EQ(alerts.shown[0].message, "Your pizza is ready");
            EXPECT_EQ(alerts.shown[0].buttons, std::vector<std::string>{"OK"});
        }
    }
}

TEST_F(AppLifecycleTest, StartUpRegistersForPushAndDeliversNotificationsToTheHandler)
{
    app->startUp();
    // Automatic registration is off, yet the plugin ends up registered, so startUp must register
    // explicitly.
    EXPECT_FALSE(push->autoRegistration());
    EXPECT_TRUE(push->isRegistered());
    EXPECT_EQ(push->appId(), "00000000-0000-4000-8000-000000000001");
    EXPECT_EQ(push->senderProjectNumber(), "000000000000");

    ASSERT_TRUE(push->deliverNotification("Hello", json{{"promo", 1}}));
    // Delivery succeeds although no alert follows: the result tells that the handler was reached,
    // not that something was shown. Of the two notifications only "Hello" is recorded.
    ASSERT_TRUE(push->deliverNotification("Mine", json{{"foo", "cust"}}));
    ASSERT_EQ(alerts.shown.size(), 1u);
    EXPECT_EQ(alerts.shown[0].message, "Hello");
}

TEST_F(AppLifecycleTest, OnlyTheIPhoneAsksForNotificationTypes)
{
    const std::pair<const char*, std::vector<std::string>> cases[] = {
        {DeviceInfo::IPhone, {"badge", "sound", "alert", "custom"}},
        {DeviceInfo::Android, {}},
        {"linux", {}},
    };
    for (const auto& [platform, types] : cases) {
        // Also repoints push to the new plugin. The new context is fully built before the
        // assignment destroys the old one.
        app = makeApp("en-GB", platform);
        app->startUp();
        EXPECT_TRUE(push->isRegistered()) << platform;
        EXPECT_EQ(push->notificationTypes(), types) << platform;
    }
}

TEST_F(AppLifecycleTest, PushIdsReachEveryCallbackOnceRegistered)
{
    std::vector<std::string> ids;
    push->idsAvailableCallback([&](const std::string& player, const std::string&) { ids.push_back(player); });
    // Installing a callback before registration must not call it.
    EXPECT_TRUE(ids.empty());
    app->startUp();
    push->idsAvailableCallback([&](const std::string& player, const std::string&) { ids.push_back(player); });
    push->setPlayerId("player-2");
    push->sendTag("UserType", "abc");
    push->sendTag("UserType", "42");

    // Both callbacks append to the same list. The first id is recorded once, while the change to
    // "player-2" reaches both callbacks and is recorded twice.
    EXPECT_EQ(ids, (std::vector<std::string>{"player-1", "player-2", "player-2"}));
    EXPECT_EQ(push->tags().at("UserType"), "42");
    // The tag map keeps the last value for a key, while the sent list keeps both sends. A total of
    // two also shows that startUp sends no tag of its own.
    EXPECT_EQ(push->sentTags().size(), 2u);
}

TEST_F(AppLifecycleTest, SmallFilesAreWrittenAtStartOnlyWhenMissing)
{
    test::writeFile(pathOf(documents) / "shopStripeData.json", R"({"stripe_id": "acct_1"})");
    test::writeFile(pathOf(documents) / "liveversion.json", R"({"version": 1.2})");
    app->startUp();
    app->finishStartUp();

    // Compared as raw text, so even rewriting the same JSON with different spacing would fail.
    EXPECT_EQ(test::readFile(pathOf(documents) / "shopStripeData.json"), R"({"stripe_id": "acct_1"})");
    EXPECT_EQ(test::readFile(pathOf(documents) / "liveversion.json"), R"({"version": 1.2})");
    EXPECT_EQ(test::readJson(loginFile()), json(false));
    EXPECT_EQ(app->dataContext().stateFiles().stripeIdArr().at("stripe_id"), "acct_1");
    // The version in memory is 1.3 although the file on disk still says 1.2, so the existing file
    // does not decide it.
    EXPECT_EQ(app->dataContext().current(), (json{{"version", 1.3}}));

    // Empties the ground for the opposite case: the next start finds neither file and must create
    // both, with version 1.3 and an empty object.
    app->dataContext().deleteDocumentsDirectory();
    auto next = makeApp("en-GB");
    next->startUp();
    next->finishStartUp();
    EXPECT_EQ(test::readJson(pathOf(documents) / "liveversion.json"), (json{{"version", 1.3}}));
    EXPECT_EQ(test::readJson(pathOf(documents) / "shopStripeData.json"), json::object());
}

// A kill mid-write leaves the writes' temporary files and the unpacking's staging folder; the next start
// removes them and nothing else, near misses of the name included.
TEST_F(AppLifecycleTest, AStartRemovesWhatInterruptedWritesLeftAndNothingElse)
{
    namespace fs = std::filesystem;
    // Ends the context made by SetUp, so that the leftovers are planted between two runs.
    app.reset();
    const fs::path docs = pathOf(documents);
    const fs::path mirror = docs / "velmora/v1.0/pizza-shops/demo";
    // A sibling of the documents folder, not a child, because the suffix is appended to the path
    // text. Its name matches the temporary pattern, so only its location protects it.
    const fs::path outside = fs::path(pathOf(documents).string() + "-outside.part-Ab12Cd");
    fs::create_directories(mirror / "content-updates");
    fs::create_directories(mirror / "data");
    fs::create_directories(docs / ".unpacking/velmora/v1.0/pizza-shops/demo/data");
    // A folder with a matching name: only files are swept, so it and its contents stay.
    fs::create_directories(docs / "folder.part-Ab12Cd");
    // Temporary names end in ".part-" and six letters or digits, and are found at any of these
    // depths. The last entry has an ordinary name and goes because it lies in the staging folder.
    const std::vector<fs::path> left = {
        docs / "UserDefaultData.json.part-Ab12Cd",
        mirror / "content-updates/data-v0002.zip.part-xY9zQw",
        mirror / "data/pizza-info.json.part-000000",
        docs / ".unpacking/velmora/v1.0/pizza-shops/demo/data/categories.json",
    };
    // Near misses of the pattern: five characters, seven, an underscore among the six, nothing
    // before ".part-", and the suffix in the middle of a name.
    const std::vector<fs::path> kept = {
        docs / "UserDefaultData.json",
        mirror / "data/categories.json",
        mirror / "content-updates/data-v0001.zip",
        docs / "basket.json.unreadable-20240307-180000",
        docs / "short.part-Ab12C",
        docs / "long.part-Ab12Cde",
        docs / "sign.part-Ab_2Cd",
        docs / ".part-Ab12Cd",
        docs / "inner.part-Ab12Cd.json",
        docs / "folder.part-Ab12Cd/inside.json",
        outside,
    };
    for (const fs::path& file : left)
        test::writeFile(file, "cut short");
    for (const fs::path& file : kept)
        test::writeFile(file, "{}");
    // The link's own name matches and its target is in the kept list, so following it would show
    // up as a lost file.
    fs::create_symlink(outside, docs / "link.part-Ab12Cd");

    // Construction alone does the sweep; startUp is not called.
    app = makeApp("en-GB");
    for (const fs::path& file : left)
        EXPECT_FALSE(fs::exists(file)) << file;
    EXPECT_FALSE(fs::exists(docs / ".unpacking"));
    // Reading the content back shows that the files were neither removed nor overwritten.
    for (const fs::path& file : kept)
        EXPECT_EQ(test::readFile(file), "{}") << file;
    EXPECT_TRUE(fs::is_symlink(docs / "link.part-Ab12Cd")) << "a link is neither followed nor removed";
    // Lies outside the temporary folder, so it is not deleted along with it.
    fs::remove(outside);
}

} // namespace
} // namespace velmora::app
