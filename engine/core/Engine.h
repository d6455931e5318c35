// SPDX-License-Identifier: MIT
#pragma once

#include "engine/display/Stage.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/SceneManager.h"

#include <functional>
#include <memory>

namespace velmora::engine {

/// The application's lifecycle events, as a phone delivers them.
enum class LifecycleEvent { Start, Suspend, Resume, Open, Exit };

/// One running engine: the clock and event bus, the stage with its two layers (scenes below,
/// overlays such as dialogs above) and the scene manager. Window and headless hosts drive it.
class Engine {
public:
    using LifecycleHandler = std::function<void(LifecycleEvent)>;

    explicit Engine(int windowWidth = 320, int windowHeight = 480);
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    Runtime& runtime() { return m_runtime; }
    EventBus& events() { return m_runtime.events(); }
    Stage& stage() { return *m_stage; }
    /// Scenes' views live here.
    Group& sceneLayer() { return *m_sceneLayer; }
    /// Above every scene: dialogs, popups, the waiting dialog.
    Group& overlayLayer() { return *m_overlayLayer; }
    SceneManager& scenes() { return *m_scenes; }

    void setLifecycleHandler(LifecycleHandler handler) { m_lifecycle = std::move(handler); }
    /// Delivers a lifecycle event; a suspend while suspended, or a resume while running, is ignored.
    void deliver(LifecycleEvent event);
    bool isSuspended() const { return m_suspended; }

    /// Asks the host to end the process (after the exit event); the host decides how.
    void setQuitHandler(std::function<void()> handler) { m_quit = std::move(handler); }
    void quit();

private:
    Runtime m_runtime;
    std::unique_ptr<Stage> m_stage;
    Group* m_sceneLayer = nullptr;
    Group* m_overlayLayer = nullptr;
    std::unique_ptr<SceneManager> m_scenes;
    LifecycleHandler m_lifecycle;
    std::function<void()> m_quit;
    bool m_suspended = false;
    bool m_exited = false;
};

} // namespace velmora::engine
