// SPDX-License-Identifier: MIT
#include "app/screens/info/TmpScene.h"

#include "app/screens/SceneNames.h"
#include "engine/core/Engine.h"
#include "engine/scene/SceneManager.h"

namespace velmora::app {

void TmpScene::onCreate(const engine::Record&)
{
    engine::Runtime& runtime = m_services.engine.runtime();
    // The scene manager outlives every screen; the timers need only it.
    engine::SceneManager& scenes = m_services.engine.scenes();
    const auto rebuild = [&scenes](const char* scene) {
        return [&scenes, scene] {
            scenes.removeScene(scene);
            scenes.gotoScene(scene);
        };
    };
    runtime.performWithDelay(DelayMs, rebuild(sceneNames::orderScene));
    runtime.performWithDelay(DelayMs, rebuild(sceneNames::homePage));
}

} // namespace velmora::app
