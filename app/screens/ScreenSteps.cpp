// SPDX-License-Identifier: MIT
#include "app/screens/ScreenSteps.h"

#include "app/core/Properties.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"

namespace velmora::app {

// Small navigation helpers shared by the screens: dropping the previous screen, sliding to another
// one, and putting a call off to the next frame.
void removePreviousScreen(engine::SceneManager& scenes, const std::string& self)
{
    const std::string previous = scenes.previousName();
    // The name is empty when no screen came before, and equals self when a screen followed itself;
    // removing it then would take away the current screen.
    if (!previous.empty() && previous != self)
        scenes.removeScene(previous);
}

void slideTo(engine::SceneManager& scenes, const std::string& scene, const char* slide, engine::Record params)
{
    engine::SceneOptions options;
    options.effect = slide;
    options.time = Properties::slideScreenTime;
    options.params = std::move(params);
    scenes.gotoScene(scene, std::move(options));
}

void afterThisFrame(const engine::Scene& screen, engine::Runtime& runtime, std::function<void()> call)
{
    // guard() ties the call to the screen's lifetime, since the timer may fire after the screen is
    // removed.
    runtime.performWithDelay(1, screen.guard(std::move(call)));
}

} // namespace velmora::app
