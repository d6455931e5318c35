// SPDX-License-Identifier: MIT
#include "engine/core/Engine.h"

namespace velmora::engine {

Engine::Engine(int windowWidth, int windowHeight)
    : m_stage(std::make_unique<Stage>(m_runtime, windowWidth, windowHeight))
{
    // Created before the overlay layer so that overlays lie above the scenes.
    m_sceneLayer = m_stage->root().create<Group>();
    m_sceneLayer->setId("sceneLayer");
    m_overlayLayer = m_stage->root().create<Group>();
    m_overlayLayer->setId("overlayLayer");
    m_scenes = std::make_unique<SceneManager>(m_runtime, *m_sceneLayer);
}

Engine::~Engine()
{
    // Scenes hold listeners and transitions: they go first, while the bus and the stage still exist.
    m_scenes.reset();
    // Members are destroyed only after this body, so the stage still exists while transitions are
    // cancelled.
    m_runtime.transitions().cancelEverything();
}

// State changes before the handler runs, so isSuspended() already gives the new value inside it.
// Once Exit has been delivered, every later event is dropped.
void Engine::deliver(LifecycleEvent event)
{
    if (m_exited)
        return;
    if (event == LifecycleEvent::Suspend) {
        if (m_suspended)
            return;
        m_suspended = true;
    } else if (event == LifecycleEvent::Resume) {
        if (!m_suspended)
            return;
        m_suspended = false;
    } else if (event == LifecycleEvent::Exit) {
        m_exited = true;
    }
    if (m_lifecycle)
        m_lifecycle(event);
}

// A second call delivers no second Exit but does run the quit handler again.
void Engine::quit()
{
    deliver(LifecycleEvent::Exit);
    if (m_quit)
        m_quit();
}

} // namespace velmora::engine
