// SPDX-License-Identifier: MIT
#pragma once

#include "app/shell/OrdersBasket.h"
#include "app/shell/Startup.h"
#include "engine/core/Engine.h"
#include "engine/native/NativeLayer.h"
#include "tests/app/content/sync/SyncPeers.h"

#include <functional>
#include <memory>
#include <string>

namespace velmora::test {

/// The app started over the real peers with the demo shop typed in, waiting on its home page; the
/// screens are touched by id and the engine clock is moved by the test.
class ShopScreens : public SyncPeers {
protected:
    void SetUp() override;
    void TearDown() override;
    /// What a suite changes in the app's set-up before the app starts (the payment service, say).
    virtual void adjust(app::AppContextSetup& setup) { (void)setup; }

    engine::Engine& engine() { return *m_engine; }
    engine::SceneManager& scenes() { return m_engine->scenes(); }
    app::Startup& app() { return *m_startup; }
    engine::NativeLayer& natives() { return *m_natives; }
    std::string current() { return scenes().currentName(); }

    bool shows(const std::string& id);
    bool showsText(const std::string& text);
    std::string textOf(const std::string& id);
    /// A touch that begins and ends on the centre of the object.
    void tap(const std::string& id);
    void touch(const std::string& id, engine::TouchPhase phase);
    /// Moves the clock a frame at a time, letting network answers in, until the condition holds.
    bool runUntil(const std::function<bool()>& done);
    void advance(double ms) { m_engine->runtime().advance(ms); }
    /// Hands a basket entry over as a catalog screen does.
    void addEntry(const std::string& productId, bool menu = false);
    /// Registers a plain screen under the name that records the parameters it was entered with.
    void standIn(const std::string& name);
    engine::Record enteredWith(const std::string& name) const;
    int entries(const std::string& name) const;

private:
    std::unique_ptr<engine::Engine> m_engine;
    std::unique_ptr<engine::NativeLayer> m_natives;
    std::unique_ptr<app::Startup> m_startup;
    std::map<std::string, std::vector<engine::Record>> m_entered;
};

} // namespace velmora::test
