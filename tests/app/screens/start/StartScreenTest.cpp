// SPDX-License-Identifier: MIT
// The start screen and the shop code dialog over the real verification: the storage peer, the built
// web service and the published demo shop.
#include "app/content/sync/ContentContext.h"
#include "app/core/AppContext.h"
#include "app/core/ErrorCodeMessage.h"
#include "app/core/Events.h"
#include "app/core/StateFiles.h"
#include "app/shell/DialogCheckAppVersion.h"
#include "app/screens/start/DialogPlaceCode.h"
#include "app/screens/home/HomePage.h"
#include "app/screens/start/InitScene.h"
#include "app/ui/InputBox.h"
#include "app/ui/Palette.h"
#include "app/shell/Startup.h"
#include "engine/core/Engine.h"
#include "engine/display/Text.h"
#include "engine/native/NativeLayer.h"
#include "tests/app/content/sync/SyncPeers.h"
#include "tests/support/TestPaths.h"
#include "tests/support/screen/ScreenFixture.h"

#include <QCoreApplication>

#include <gmock/gmock.h>

namespace velmora::test {
namespace {

using engine::TouchPhase;
using json = nlohmann::ordered_json;

// Runs the whole app from launch to the shop's home page, with taps and typed text, against the
// peers that SyncPeers provides. start() builds an engine, a native layer and a startup over the
// documents folder, then plays the first 20 ms; the tests find objects by id and let runUntil wait
// for answers from the network. A second start() in one test stands for the app's next launch,
// since it uses the same documents folder. Versions and identifiers that the start reads have to
// be published with putObject before it.
class StartScreen : public SyncPeers, public ScreenFixture {
protected:
    // May be called again in the same test. The earlier launch is torn down first, while the
    // recorded store requests and the quit count are kept.
    void start(const std::string& platform = "linux")
    {
        // Users go before what they use: the startup holds the native layer and the engine, and
        // the native layer was built on the engine's stage. The old engine goes last, when the new
        // one is assigned.
        startup.reset();
        natives.reset();
        engineOwner = std::make_unique<engine::Engine>();
        app::AppContextSetup setup;
        setup.configuration = configuration(runningPeers());
        setup.documentsDir = docs;
        setup.resourcesDir = binaryDir() / "resources";
        setup.device.platformName = platform;
        setup.device.uiLanguage = "en";
        setup.device.localeLanguage = "en_GB";
        setup.device.uniqueId = "screen-test";
        auto plugin = std::make_unique<app::LocalPushPlugin>("player-9");
        // Taken before the move, because the setup owns the plugin from the next line on.
        screenPush = plugin.get();
        setup.pushPlugin = std::move(plugin);
        // As the app wires it: the native layer's exit is the engine's end.
        natives =
            std::make_unique<engine::NativeLayer>(engineOwner->stage(), [this] { engineOwner->quit(); });
        startup = std::make_unique<app::Startup>(
            *engineOwner, std::move(setup), *natives, reports,
            [this](const app::StorePageRequest& r) { storeRequests.push_back(r); });
        attach(*engineOwner, natives.get());
        // Set before the Start event is delivered, so that a quit during start-up would be counted
        // too.
        engineOwner->setQuitHandler([this] { ++quits; });
        engineOwner->deliver(engine::LifecycleEvent::Start);
        engineOwner->runtime().advance(20);
    }

    engine::Engine& engine() { return *engineOwner; }
    // Null when the start screen is not among the scenes; the tests also use this to see that it
    // is gone.
    app::InitScene* initScene()
    {
        return dynamic_cast<app::InitScene*>(engine().scenes().scene(app::InitScene::Name));
    }
    // Reads the running app's own texts, so it needs a start() first and compares with the wording
    // of the language chosen there.
    std::string errorText(int code)
    {
        return startup->context().dataContext().getText(app::ErrorCodeMessage::keyFor(code));
    }

    // Declared in the order they are built: members are destroyed in reverse, which gives the same
    // startup, native layer, engine order as in start().
    std::unique_ptr<engine::Engine> engineOwner;
    std::unique_ptr<engine::NativeLayer> natives;
    std::unique_ptr<app::Startup> startup;
    // Not owned, and replaced at each start().
    app::LocalPushPlugin* screenPush = nullptr;
    std::vector<app::StorePageRequest> storeRequests;
    int quits = 0;
};

// The subscription value tells which identifiers were read last: "typed code" comes from the
// object stored under the code, "business" from the later fetch by shop id.
TEST_F(StartScreen, TypedCodeInCapitalsLeadsToTheShopsHomePage)
{
    // Identifiers published under the code in lower case only: the typed code is fetched in lower case.
    putObject("velmora", "v1.0/pizza-shops/demo/pizzeria_stripe.json", R"({"subscription": "typed code"})");
    start();
    EXPECT_EQ(engine().scenes().currentName(), app::InitScene::Name);
    EXPECT_TRUE(shows("launchPicture"));
    ASSERT_TRUE(shows("placeCodeDialog"));
    EXPECT_TRUE(initScene()->dialog()->input().isShowingPlaceholder());
    EXPECT_EQ(initScene()->dialog()->input().drawnText(), app::DialogPlaceCode::Placeholder);

    type(app::DialogPlaceCode::FieldName, "DEMO");
    tap("buttonOk");
    EXPECT_FALSE(shows("placeCodeDialog"));
    // The dialog closes on submission, but the shield stays up while the code is being verified.
    EXPECT_TRUE(shows("placeCodeShield"));
    // Reads the state anew at each call, so runUntil can see it change; a missing key gives an
    // empty string.
    const auto subscription = [&] {
        return startup->context().dataContext().stateFiles().stripeIdArr().value("subscription", "");
    };
    // Waited for before the home page, because the later fetch overwrites this value.
    EXPECT_TRUE(runUntil([&] { return subscription() == "typed code"; }));
    ASSERT_TRUE(runUntil([&] { return engine().scenes().currentName() == app::HomePage::Name; }));
    // The start screen's removal is checked only after these 400 ms, not at the moment the home
    // page becomes current.
    engine().runtime().advance(400);
    EXPECT_EQ(textOf("homeShopName"), "Bella Velmora");
    EXPECT_TRUE(shows("homeMenuCardButton"));
    EXPECT_FALSE(engine().scenes().scene(app::InitScene::Name)) << "the home page removes the start screen";
    EXPECT_THAT(screenPush->sentTags(),
                ::testing::ElementsAre(std::pair<std::string, std::string>("UserType", "demo")));
    // Then the identifiers of the shop id, when the home page follows.
    ASSERT_TRUE(runUntil([&] { return startup->content().http().pendingCount() == 0; }));
    EXPECT_EQ(subscription(), "business");
}

// Submitting the native text field takes the same way as the OK button, here with a code in mixed
// case.
TEST_F(StartScreen, ReturnInTheBoxLeadsToTheShopsHomePage)
{
    start();
    type(app::DialogPlaceCode::FieldName, "Demo");
    engine::TextField* field = natives->findTextField(app::DialogPlaceCode::FieldName);
    ASSERT_NE(field, nullptr);
    ASSERT_TRUE(field->submit());
    EXPECT_FALSE(shows("placeCodeDialog"));
    ASSERT_TRUE(runUntil([&] { return engine().scenes().currentName() == app::HomePage::Name; }));
    engine().runtime().advance(400);
    EXPECT_EQ(textOf("homeShopName"), "Bella Velmora");
}

// An empty box is refused as soon as the press begins, without waiting for the release that a
// typed code needs.
TEST_F(StartScreen, EmptyBoxShowsTheErrorAtOnceAndDismissalBringsTheDialogBack)
{
    start();
    touch("buttonOk", TouchPhase::Began);
    EXPECT_FALSE(shows("placeCodeDialog"));
    EXPECT_EQ(textOf("errorDialogMessage"), errorText(app::ErrorCodeMessage::badChars));
    // Ends the touch that began on the first dialog's button. Both dialogs name their button
    // buttonOk, so the tap that follows has to be a new touch to count for the error dialog.
    touch("buttonOk", TouchPhase::Ended);
    tap("buttonOk"); // the error dialog's
    EXPECT_TRUE(shows("placeCodeDialog"));
    EXPECT_FALSE(shows("errorDialogMessage"));
    EXPECT_FALSE(initScene()->dialog()->input().isDisabled());
}

// The platform may cancel a touch instead of ending it, and the code must be submitted then too.
TEST_F(StartScreen, CancelledPressSubmitsLikeARelease)
{
    start();
    type(app::DialogPlaceCode::FieldName, "No-Such-Shop");
    touch("buttonOk", TouchPhase::Began);
    EXPECT_TRUE(shows("placeCodeDialog")) << "nothing is submitted before the press ends";
    touch("buttonOk", TouchPhase::Cancelled);
    EXPECT_FALSE(shows("placeCodeDialog"));
    // The dialog closes at once, but this error needs the answer from the network, so it has to be
    // waited for.
    ASSERT_TRUE(runUntil([&] { return shows("errorDialogMessage"); }));
    EXPECT_EQ(textOf("errorDialogMessage"), errorText(app::ErrorCodeMessage::badPizzaCode));
    tap("buttonOk");
    EXPECT_TRUE(shows("placeCodeDialog"));
}

// Two things are still open when the screen is removed: an error dialog whose dismissal would show
// its dialog again, and a request whose answer is yet to come. Both are then completed with the
// screen gone.
TEST_F(StartScreen, RemovedWithARequestInFlightAndAnErrorOpenItIsNeverCalledBack)
{
    start();
    type(app::DialogPlaceCode::FieldName, "No-Such-Shop");
    tap("buttonOk");
    // Without a pending request the late answer further down would not be tested at all.
    ASSERT_GT(startup->content().http().pendingCount(), 0u) << "the verification is under way";
    // Brings the dialog back while the first request is still running, so that an empty submission
    // can open an error beside it.
    engine().events().dispatch(app::events::showPlaceCodeDialog);
    type(app::DialogPlaceCode::FieldName, "");
    touch("buttonOk", TouchPhase::Began);
    touch("buttonOk", TouchPhase::Ended);
    ASSERT_EQ(textOf("errorDialogMessage"), errorText(app::ErrorCodeMessage::badChars))
        << "an error whose dismissal would show the screen's dialog again";

    engine().scenes().removeScene(app::InitScene::Name);
    // One frame, after which nothing of the screen may be left, its native text field included.
    engine().runtime().advance(engine::Runtime::FrameInterval);
    EXPECT_FALSE(shows("placeCodeDialog"));
    EXPECT_FALSE(shows("placeCodeShield"));
    EXPECT_EQ(natives->findTextField(app::DialogPlaceCode::FieldName), nullptr);

    tap("buttonOk"); // the process's error dialog stays; its dismissal reaches no screen
    EXPECT_FALSE(shows("errorDialogMessage"));
    // The answer to the first request arrives only now, and its error is still shown although the
    // screen that asked is gone.
    ASSERT_TRUE(runUntil([&] { return shows("errorDialogMessage"); }));
    EXPECT_EQ(textOf("errorDialogMessage"), errorText(app::ErrorCodeMessage::badPizzaCode));
    tap("buttonOk"); // asks for a code: no screen listens any more
    engine().runtime().advance(100);
    EXPECT_FALSE(shows("placeCodeDialog"));
    EXPECT_EQ(engine().scenes().scene(app::InitScene::Name), nullptr);
    EXPECT_TRUE(runUntil([&] { return startup->content().http().pendingCount() == 0; }));
}

// The first launch sets the shop and the second finds it in the same documents folder, so no code
// is asked for.
TEST_F(StartScreen, WithAShopSetTheHomePageFollowsWithoutTheDialog)
{
    start();
    type(app::DialogPlaceCode::FieldName, "demo");
    tap("buttonOk");
    ASSERT_TRUE(runUntil([&] { return engine().scenes().currentName() == app::HomePage::Name; }));

    start();
    EXPECT_FALSE(shows("placeCodeDialog"));
    ASSERT_TRUE(runUntil([&] { return engine().scenes().currentName() == app::HomePage::Name; }));
    // Holds both when the start screen is already gone and when it is there without a dialog.
    EXPECT_FALSE(initScene() && initScene()->dialog());
}

// The code "demo" typed on the first visit must not be in the box on the second; std::nullopt
// means that no value is entered.
TEST_F(StartScreen, ComingBackAsksForACodeWithAnEmptyBox)
{
    start();
    type(app::DialogPlaceCode::FieldName, "demo");
    tap("buttonOk");
    ASSERT_TRUE(runUntil([&] { return engine().scenes().currentName() == app::HomePage::Name; }));
    engine().runtime().advance(400);

    engine().scenes().gotoScene(app::InitScene::Name);
    engine().runtime().advance(20);
    ASSERT_TRUE(shows("placeCodeDialog"));
    EXPECT_EQ(initScene()->dialog()->input().getValue(), std::nullopt);
}

TEST_F(StartScreen, NewerPublishedAppShowsTheUpdateDialogThatEndsTheApp)
{
    putObject("liveappversion", "liveversion.json", R"({"version": 1.4})");
    start();
    ASSERT_TRUE(runUntil([&] { return startup->updateDialog() != nullptr; }));
    EXPECT_TRUE(shows("dialogCheckAppVersionText"));
    // The only way out, so the message must be readable: the dark text of the light popups.
    const auto* message =
        dynamic_cast<const engine::Text*>(engine().stage().findVisible("dialogCheckAppVersionText")->object);
    ASSERT_NE(message, nullptr);
    EXPECT_EQ(message->fillColor(), app::palette::Ink);
    tap("buttonOk");
    ASSERT_EQ(storeRequests.size(), 1u);
    EXPECT_EQ(storeRequests[0].androidAppPackageName, configuration(runningPeers()).store.androidPackageName);
    EXPECT_THAT(storeRequests[0].supportedAndroidStores, ::testing::ElementsAre("google"));
    // Stops one millisecond short of the delay, so that the next single step shows the app ending
    // exactly at EndDelayMs.
    engine().runtime().advance(app::DialogCheckAppVersion::EndDelayMs - 1);
    EXPECT_EQ(quits, 0);
    EXPECT_FALSE(natives->isExitRequested());
    engine().runtime().advance(1);
    EXPECT_EQ(quits, 1);
    EXPECT_TRUE(natives->isExitRequested()) << "the app ends the way the platform ends it";
    // Puts the app's own version back, so that a later start over this storage finds no newer one.
    putObject("liveappversion", "liveversion.json", R"({"version": 1.3})");
}

// The app is 1.3: only a higher published version opens the dialog, and an answer that is not a
// version opens nothing.
TEST_F(StartScreen, UpdateDialogOnlyForAHigherPublishedVersion)
{
    struct Row {
        const char* published;
        bool opens;
    };
    // The rows are a higher version, an equal one, valid JSON whose version is not a number, and
    // text that is not JSON.
    for (const Row& row : {Row{R"({"version": 1.4})", true}, Row{R"({"version": 1.3})", false},
                           Row{R"({"version": "soon"})", false}, Row{"not json", false}}) {
        putObject("liveappversion", "liveversion.json", row.published);
        start();
        // That no dialog opens can be judged only once all answers are in; an earlier check would
        // pass for the wrong reason.
        ASSERT_TRUE(runUntil([&] { return startup->content().http().pendingCount() == 0; })) << row.published;
        EXPECT_EQ(startup->updateDialog() != nullptr, row.opens) << row.published;
        EXPECT_EQ(shows("dialogCheckAppVersionText"), row.opens) << row.published;
    }
    putObject("liveappversion", "liveversion.json", R"({"version": 1.3})");
}

// Here the tap alone ends the app, whereas on "linux" the end comes EndDelayMs later. The
// published version is a whole number this time, 2 against 1.3.
TEST_F(StartScreen, OnAndroidTheUpdateDialogEndsTheAppAtOnce)
{
    putObject("liveappversion", "liveversion.json", R"({"version": 2})");
    start(app::DeviceInfo::Android);
    ASSERT_TRUE(runUntil([&] { return startup->updateDialog() != nullptr; }));
    tap("buttonOk");
    EXPECT_EQ(quits, 1);
    EXPECT_TRUE(natives->isExitRequested());
    putObject("liveappversion", "liveversion.json", R"({"version": 1.3})");
}

TEST_F(StartScreen, StartUpHidesTheStatusBar)
{
    start();
    EXPECT_TRUE(natives->isStatusBarHidden());
}

// "linux" is neither of the two named platforms and gets the same look as the iPhone.
TEST_F(StartScreen, WidgetsTakeThePlatformsLook)
{
    const std::pair<const char*, app::WidgetLook> cases[] = {
        {app::DeviceInfo::Android, app::WidgetLook::HoloLight},
        {app::DeviceInfo::IPhone, app::WidgetLook::Ios7},
        {"linux", app::WidgetLook::Ios7},
    };
    // The platform is handed over in the setup, so each look needs a launch of its own.
    for (const auto& [platform, look] : cases) {
        start(platform);
        EXPECT_EQ(startup->context().properties().widgetLook, look) << platform;
    }
}

} // namespace
} // namespace velmora::test
