// SPDX-License-Identifier: MIT
#include "app/shell/AnswerNavigation.h"

#include "app/core/Enumerations.h"
#include "app/ui/ScreenTransitions.h"
#include "app/screens/SceneNames.h"
#include "app/screens/ScreenSteps.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/SceneManager.h"

namespace velmora::app {

// Turns an answer's code into a change of screen, made one frame later. The code is judged at once
// but the current scene only in that later frame, so the branch follows the screen shown by then.
// Any code other than the two ending ones leads to the order screen.
std::function<void(int code)> answerNavigation(engine::Runtime& runtime, engine::SceneManager& scenes)
{
    // Both references are kept by the returned function and by the queued step, so the runtime and
    // the scene manager must outlive them.
    return [&runtime, &scenes](int code) {
        const bool ended = code == eventType::orderAccepted || code == eventType::otherPeriodConfirmed;
        runtime.callNextFrame([&scenes, ended] {
            if (ended && scenes.currentName() == sceneNames::homePage) {
                // Through the empty screen the home page is built anew.
                scenes.removeScene(sceneNames::tmpScene);
                scenes.gotoScene(sceneNames::tmpScene);
            } else if (ended) {
                slideTo(scenes, sceneNames::homePage, screenTransitions::slideRightCustom);
            } else if (scenes.currentName() == sceneNames::orderScene) {
                scenes.gotoScene(sceneNames::tmpScene);
            } else {
                slideTo(scenes, sceneNames::orderScene, screenTransitions::slideLeftCustom);
            }
        });
    };
}

} // namespace velmora::app
