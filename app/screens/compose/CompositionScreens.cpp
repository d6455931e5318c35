// SPDX-License-Identifier: MIT
#include "app/screens/compose/CompositionScreens.h"

#include "app/screens/compose/QuantityMenuProductScene.h"
#include "app/screens/compose/QuantityMenuScene.h"
#include "app/screens/compose/QuantityPizzaScene.h"
#include "app/screens/compose/QuantitySelectionScene.h"
#include "engine/scene/SceneManager.h"

namespace velmora::app {

namespace {
template <typename Screen>
void add(engine::SceneManager& scenes, const std::function<ScreenServices()>& services,
         const std::function<BasketAccess&()>& basket)
{
    scenes.registerScene(Screen::Name,
                         [services, basket] { return std::make_unique<Screen>(services(), basket()); });
}
} // namespace

std::vector<std::string> registerCompositionScreens(engine::SceneManager& scenes,
                                                    std::function<ScreenServices()> services,
                                                    std::function<BasketAccess&()> basket)
{
    add<QuantitySelectionScene>(scenes, services, basket);
    add<QuantityPizzaScene>(scenes, services, basket);
    add<QuantityMenuScene>(scenes, services, basket);
    add<QuantityMenuProductScene>(scenes, services, basket);
    return {QuantitySelectionScene::Name, QuantityPizzaScene::Name, QuantityMenuScene::Name,
            QuantityMenuProductScene::Name};
}

} // namespace velmora::app
