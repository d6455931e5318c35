// SPDX-License-Identifier: MIT
#include "app/screens/compose/CompositionScreens.h"

#include "app/screens/compose/QuantityMenuProductScene.h"
#include "app/screens/compose/QuantityMenuScene.h"
#include "app/screens/compose/QuantityPizzaScene.h"
#include "app/screens/compose/QuantitySelectionScene.h"
#include "engine/scene/SceneManager.h"

namespace velmora::app {

namespace {
// Gives the scene manager one factory for each composition screen, under the screen's own Name. A
// type passed to add() needs that constant and a constructor taking ScreenServices.
template <typename Screen>
void add(engine::SceneManager& scenes, const std::function<ScreenServices()>& services)
{
    // The factory holds its own copy of `services` because it outlives this call, and it asks for
    // the services each time a screen is made.
    scenes.registerScene(Screen::Name, [services] { return std::make_unique<Screen>(services()); });
}
} // namespace

std::vector<std::string> registerCompositionScreens(engine::SceneManager& scenes,
                                                    std::function<ScreenServices()> services)
{
    add<QuantitySelectionScene>(scenes, services);
    add<QuantityPizzaScene>(scenes, services);
    add<QuantityMenuScene>(scenes, services);
    add<QuantityMenuProductScene>(scenes, services);
    // Kept by hand: a screen added above has to be named here too.
    return {QuantitySelectionScene::Name, QuantityPizzaScene::Name, QuantityMenuScene::Name,
            QuantityMenuProductScene::Name};
}

} // namespace velmora::app
