// SPDX-License-Identifier: MIT
#include "engine/scene/SceneManager.h"

#include "engine/display/Group.h"
#include "engine/display/Rect.h"
#include "engine/runtime/Runtime.h"

#include <gtest/gtest.h>

using namespace velmora::engine;

namespace {

/// A scene that writes each phase it goes through into a shared journal.
class JournalScene : public Scene {
public:
    // The tests navigate with a SceneManager and check the order of the phases, which scenes
    // append to a shared journal as "name.phase". gotoScene obtains a scene from its registered
    // factory and runs its phases; with a timed effect, didHide and didShow wait until the runtime
    // has advanced to the end of the transition. Many tests clear the journal just before the step
    // they examine, so the comparison covers that step alone. A second scene type records how many
    // views the layer holds when the scene is destroyed.
    explicit JournalScene(std::vector<std::string>& journal)
        : m_journal(journal)
    {
    }

    // Runs inside onDidShow after the phase is logged, which lets a test call the manager while it
    // is still in the middle of a phase.
    std::function<void()> onShown;

protected:
    void onCreate(const Record& params) override
    {
        log("create" + suffix(params));
        view().create<Rect>(320.0, 480.0);
    }
    void onWillShow(const Record& params) override { log("willShow" + suffix(params)); }
    void onDidShow(const Record& params) override
    {
        log("didShow" + suffix(params));
        if (onShown)
            onShown();
    }
    void onWillHide() override { log("willHide"); }
    void onDidHide() override { log("didHide"); }
    void onDestroy() override { log("destroy"); }

private:
    static std::string suffix(const Record& params)
    {
        // Shows that parameters reached a phase: n = 7 gives ":7", and without n the entry stays
        // bare.
        return params.has("n") ? ":" + std::to_string(int(params.number("n"))) : std::string();
    }
    void log(const std::string& phase) { m_journal.push_back(name() + "." + phase); }
    // A reference, so the journal must live longer than the scene, whose last entry is written on
    // destruction.
    std::vector<std::string>& m_journal;
};

class SceneManagerTest : public ::testing::Test {
protected:
    std::vector<std::string> journal; // outlives the scenes, which write into it when destroyed
    Runtime runtime;
    Group layer;
    // Declared last, so it is built after the runtime and layer it refers to and destroyed before
    // them.
    SceneManager scenes{runtime, layer};

    void SetUp() override
    {
        for (const char* name : {"a", "b", "c"})
            scenes.registerScene(name, [this] { return std::make_unique<JournalScene>(journal); });
        // The incoming view slides from 320 to its rest at 0 while the outgoing one slides from 0
        // to -320.
        scenes.registerTransition("slideLeft", {.incoming = {.fromX = 320}, .outgoing = {.toX = -320}});
    }
};

} // namespace

TEST_F(SceneManagerTest, PhasesInOrderAcrossATransition)
{
    scenes.gotoScene("a");
    // Drops the phases of the first scene's own appearance, so the lists below start with b.
    journal.clear();
    ASSERT_TRUE(scenes.gotoScene("b", {.effect = "slideLeft", .time = 300, .params = {{"n", 7}}}));
    EXPECT_EQ(journal, (std::vector<std::string>{"b.create:7", "a.willHide", "b.willShow:7"}));

    // Half of the 300 ms: b has come from 320 to 160, and a has gone from 0 to -160.
    runtime.advance(150);
    Group& a = scenes.scene("a")->view();
    Group& b = scenes.scene("b")->view();
    EXPECT_DOUBLE_EQ(b.x(), 160);
    EXPECT_DOUBLE_EQ(a.x(), -160);
    EXPECT_EQ(layer.indexOf(&b), 1u) << "incoming view drawn above";

    runtime.advance(150);
    EXPECT_EQ(journal, (std::vector<std::string>{"b.create:7", "a.willHide", "b.willShow:7", "a.didHide",
                                                 "b.didShow:7"}));
    EXPECT_FALSE(a.isVisible());
    EXPECT_DOUBLE_EQ(a.x(), 0) << "hidden view put back at rest";
    EXPECT_DOUBLE_EQ(b.x(), 0);
    EXPECT_EQ(scenes.currentName(), "b");
    EXPECT_EQ(scenes.previousName(), "a");
}

TEST_F(SceneManagerTest, NavigationDuringATransitionFinishesItFirst)
{
    scenes.gotoScene("a");
    scenes.gotoScene("b", {.effect = "slideLeft", .time = 300});
    runtime.advance(100);
    journal.clear();
    // Called at 100 of 300 ms. The open change from a to b is completed first, and its didHide and
    // didShow come before anything of c. Without an effect c then goes through its phases within
    // this same call.
    scenes.gotoScene("c");
    EXPECT_EQ(journal, (std::vector<std::string>{"a.didHide", "b.didShow", "c.create", "b.willHide",
                                                 "c.willShow", "b.didHide", "c.didShow"}));
    EXPECT_EQ(scenes.currentName(), "c");
    EXPECT_EQ(scenes.previousName(), "b");
}

TEST_F(SceneManagerTest, RemoveHiddenKeepsOnlyTheCurrentScene)
{
    scenes.gotoScene("a");
    scenes.gotoScene("b");
    scenes.gotoScene("c");
    journal.clear();
    scenes.removeHidden();
    EXPECT_EQ(journal, (std::vector<std::string>{"a.destroy", "b.destroy"}));
    EXPECT_EQ(scenes.loadedNames(), (std::vector<std::string>{"c"}));
    // The hidden scenes' views have left the layer too, not just the scenes.
    EXPECT_EQ(layer.numChildren(), 1u);

    journal.clear();
    scenes.gotoScene("a");
    EXPECT_EQ(journal.front(), "a.create") << "a removed scene is built anew";
}

TEST_F(SceneManagerTest, SceneRemovingThePreviousOneWhenShown)
{
    scenes.gotoScene("a");
    // The raw pointer is kept only to set onShown. The factory hands ownership over, so it may run
    // just once; a second call would give the same object two owners.
    auto* b = new JournalScene(journal);
    scenes.registerScene("b", [b] { return std::unique_ptr<Scene>(b); });
    // By the time didShow runs, previousName already answers "a", and a's hiding is complete, so a
    // can be removed from here.
    b->onShown = [this] {
        scenes.removeScene(scenes.previousName());
    };
    scenes.gotoScene("b", {.effect = "slideLeft", .time = 100});
    runtime.advance(100);
    EXPECT_EQ(scenes.scene("a"), nullptr);
    EXPECT_EQ(journal.back(), "a.destroy");
}

TEST_F(SceneManagerTest, UnknownSceneAndCurrentSceneAreIgnored)
{
    EXPECT_FALSE(scenes.gotoScene("nowhere"));
    scenes.gotoScene("a");
    journal.clear();
    EXPECT_FALSE(scenes.gotoScene("a"));
    EXPECT_TRUE(journal.empty());
    scenes.removeScene("nowhere");
    // Removing the current scene is allowed and leaves no current one, hence the empty name below.
    scenes.removeScene("a");
    EXPECT_EQ(scenes.currentName(), "");
    EXPECT_EQ(journal, (std::vector<std::string>{"a.destroy"}));
}

TEST_F(SceneManagerTest, AnEmptyFactoryForgetsTheName)
{
    // Replaces the factory that SetUp registered for "b" with an empty function, after which the
    // name counts as unknown.
    scenes.registerScene("b", {});
    EXPECT_FALSE(scenes.gotoScene("b"));
    EXPECT_EQ(scenes.loadedNames(), std::vector<std::string>{});
}

TEST_F(SceneManagerTest, GuardedCallbacksDoNothingOnceTheSceneIsRemoved)
{
    scenes.gotoScene("a");
    int calls = 0;
    const std::function<void()> notify = scenes.scene("a")->guard([&calls] { ++calls; });
    // The guarded form keeps the signature, so a removed scene's callback still has to return
    // something: a default int, 0.
    const std::function<int(int)> next = scenes.scene("a")->guard([](int n) { return n + 1; });
    notify();
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(next(1), 2);

    scenes.removeScene("a");
    notify();
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(next(1), 0) << "a removed scene's callback answers the default";
}

TEST_F(SceneManagerTest, AGuardStopsAtRemovalWhileTheDestructionWaitsForAPhase)
{
    scenes.gotoScene("a");
    auto* b = new JournalScene(journal);
    scenes.registerScene("b", [b] { return std::unique_ptr<Scene>(b); });
    int calls = 0;
    bool removedInPhase = false;
    // The pointer b is captured by value and the locals by reference. The scene removes itself
    // here from inside its own phase, and the object stays alive until that phase has returned,
    // which is why isRemoved can still be called on it.
    b->onShown = [&, b] {
        const std::function<void()> notify = b->guard([&calls] { ++calls; });
        scenes.removeScene("b");
        removedInPhase = b->isRemoved();
        notify();
    };
    // The scene is destroyed before this returns, so b must not be used afterwards.
    scenes.gotoScene("b");
    EXPECT_TRUE(removedInPhase);
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(journal.back(), "b.destroy");
}

namespace {

/// A scene that says when its destructor runs, as screens whose dialogs let go of their objects in
/// the scene's view do.
class ViewHoldingScene : public Scene {
public:
    explicit ViewHoldingScene(std::function<void()> gone)
        : m_gone(std::move(gone))
    {
    }
    // The callback runs in the destructor's body, before members and base class are destroyed.
    ~ViewHoldingScene() override { m_gone(); }

private:
    std::function<void()> m_gone;
};

} // namespace

TEST_F(SceneManagerTest, ASceneGoesBeforeItsView)
{
    // The scenes outlive this local, and the callback writes into it, so both "holder" scenes have
    // to be removed before the test ends.
    std::vector<std::size_t> viewsAtDestruction;
    scenes.registerScene("holder", [&] {
        return std::make_unique<ViewHoldingScene>([&] { viewsAtDestruction.push_back(layer.numChildren()); });
    });
    scenes.gotoScene("a");
    scenes.gotoScene("holder");
    scenes.gotoScene("b");
    scenes.removeScene("holder");
    // The views of a, holder and b were still in the layer when the destructor ran; only then did
    // holder's view go, leaving two.
    EXPECT_EQ(viewsAtDestruction, std::vector<std::size_t>{3});
    EXPECT_EQ(layer.numChildren(), 2u);

    // Removed while another scene's phase runs, it waits for the phase, and its view with it.
    scenes.gotoScene("holder");
    auto* c = new JournalScene(journal);
    scenes.registerScene("c", [c] { return std::unique_ptr<Scene>(c); });
    c->onShown = [this] {
        scenes.removeScene("holder");
    };
    scenes.gotoScene("c");
    // During c's phase the layer held a, b, holder and c. The count of 4 shows that holder's view
    // was still there when its scene was destroyed.
    EXPECT_EQ(viewsAtDestruction, (std::vector<std::size_t>{3, 4}));
    EXPECT_EQ(layer.numChildren(), 3u);
}
