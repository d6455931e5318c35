// SPDX-License-Identifier: MIT
#include "tests/app/screens/home/ShopScreens.h"

#include "app/core/AppContext.h"
#include "app/core/Enumerations.h"
#include "app/core/EventPayloads.h"
#include "app/screens/home/HomePage.h"
#include "app/screens/start/InitScene.h"
#include "app/screens/start/DialogPlaceCode.h"
#include "tests/support/EventWait.h"
#include "tests/support/TestPaths.h"

namespace velmora::test {

namespace {
/// A screen that is not part of the app yet: it only remembers how it was entered.
class StandInScene : public engine::Scene {
public:
    explicit StandInScene(std::function<void(const engine::Record&)> entered)
        : m_entered(std::move(entered))
    {
    }

protected:
    // Runs once for each scene object created, so the number of recorded parameters is also the
    // number of entries into the screen.
    void onCreate(const engine::Record& params) override { m_entered(params); }

private:
    std::function<void(const engine::Record&)> m_entered;
};
} // namespace

// Brings up the network peers, the engine, the native layer and the app in that order, then types
// the demo shop's code and waits for the home page. Each later object is built on the earlier
// ones, so the order matters. The assertions end this function alone: a derived set-up has to
// check for a fatal failure before it goes on.
void ShopScreens::SetUp()
{
    SyncPeers::SetUp();
    m_engine = std::make_unique<engine::Engine>();
    app::AppContextSetup setup;
    setup.configuration = configuration(runningPeers());
    setup.documentsDir = docs;
    setup.resourcesDir = binaryDir() / "resources";
    setup.device.platformName = "linux";
    setup.device.uiLanguage = "en";
    setup.device.localeLanguage = "en_GB";
    setup.device.uniqueId = "home-test";
    setup.pushPlugin = std::make_unique<app::LocalPushPlugin>("player-7");
    // Comes last before the set-up is moved into the app, so a suite can replace whatever was
    // filled in above.
    adjust(setup);
    m_natives = std::make_unique<engine::NativeLayer>(m_engine->stage(), [] {});
    m_startup = std::make_unique<app::Startup>(*m_engine, std::move(setup), *m_natives, reports,
                                               [](const app::StorePageRequest&) {});
    m_engine->deliver(engine::LifecycleEvent::Start);
    advance(20);
    engine::TextField* field = m_natives->findTextField(app::DialogPlaceCode::FieldName);
    ASSERT_NE(field, nullptr);
    ASSERT_TRUE(field->type("demo"));
    tap("buttonOk");
    ASSERT_TRUE(runUntil([&] { return current() == app::HomePage::Name; }));
    // The wait ends as soon as the scene name changes; the extra time carries the app past the
    // change itself, so that tests begin on a settled page.
    advance(400);
}

void ShopScreens::TearDown()
{
    // Goes in the reverse order of building, because the app refers to the native layer and the
    // engine. The peers stop last and so outlive the app that talks to them.
    m_startup.reset();
    m_natives.reset();
    m_engine.reset();
    SyncPeers::TearDown();
}

bool ShopScreens::shows(const std::string& id)
{
    return m_engine->stage().findVisible(id).has_value();
}

bool ShopScreens::showsText(const std::string& text)
{
    return m_engine->stage().findVisible({}, text).has_value();
}

std::string ShopScreens::textOf(const std::string& id)
{
    const auto found = m_engine->stage().findVisible(id);
    // The placeholder keeps a hidden object apart from one that shows an empty text, so expecting
    // "" also requires the object to be visible.
    return found ? found->text : "<not shown>";
}

void ShopScreens::touch(const std::string& id, engine::TouchPhase phase)
{
    const auto found = m_engine->stage().findVisible(id);
    ASSERT_TRUE(found) << id << " is not shown";
    // Aims at the middle of the visible part, so an object that is partly clipped is still hit. A
    // failed lookup ends this helper but not the test that called it.
    const auto centre = found->visibleBounds.center();
    m_engine->stage().touch(phase, centre.x, centre.y);
}

void ShopScreens::tap(const std::string& id)
{
    touch(id, engine::TouchPhase::Began);
    // The object is looked up again for the end of the touch, so it must still be visible after
    // the touch has begun.
    touch(id, engine::TouchPhase::Ended);
}

bool ShopScreens::runUntil(const std::function<bool()>& done)
{
    // The condition is tested after a frame has passed, so even one that already holds costs a
    // frame of engine time.
    return waitUntil([&] {
        advance(engine::Runtime::FrameInterval);
        return done();
    });
}

void ShopScreens::addEntry(const std::string& productId, bool menu)
{
    nlohmann::ordered_json entry{
        {"type", "order"}, {"product_id", productId}, {"qty", 1}, {"price", 2.5}, {"total", 2.5}};
    app::events::dispatch(m_engine->events(),
                          app::events::OnUpdateBasket{entry, app::orderState::building, menu});
}

void ShopScreens::standIn(const std::string& name)
{
    // The name is captured by value because the factory runs long after this call. The captured
    // fixture outlives it, since the engine is destroyed in the tear-down.
    scenes().registerScene(name, [this, name] {
        return std::make_unique<StandInScene>(
            [this, name](const engine::Record& params) { m_entered[name].push_back(params); });
    });
}

engine::Record ShopScreens::enteredWith(const std::string& name) const
{
    const auto it = m_entered.find(name);
    // Gives the latest entry, or an empty record if the screen has not been entered.
    return it == m_entered.end() || it->second.empty() ? engine::Record() : it->second.back();
}

int ShopScreens::entries(const std::string& name) const
{
    const auto it = m_entered.find(name);
    return it == m_entered.end() ? 0 : static_cast<int>(it->second.size());
}

} // namespace velmora::test
