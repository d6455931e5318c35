// SPDX-License-Identifier: MIT
#include "app/screens/compose/CompositionScreens.h"

#include "app/screens/compose/QuantityPizzaScene.h"
#include "app/screens/compose/QuantitySelectionScene.h"
#include "engine/scene/SceneManager.h"

namespace velmora::app {

namespace {
template <typename Screen>
void add(engine::SceneManager& scenes, const std::function<ScreenContext()>& context,
         const std::function<CompositionBasket&()>& basket)
{
    scenes.registerScene(Screen::Name,
                         [context, basket] { return std::make_unique<Screen>(context(), basket()); });
}
} // namespace

void registerCompositionScreens(engine::SceneManager& scenes, std::function<ScreenContext()> context,
                                std::function<CompositionBasket&()> basket)
{
    add<QuantitySelectionScene>(scenes, context, basket);
    add<QuantityPizzaScene>(scenes, context, basket);
}

} // namespace velmora::app
