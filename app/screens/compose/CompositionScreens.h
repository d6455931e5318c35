// SPDX-License-Identifier: MIT
#pragma once

#include "app/screens/ScreenContext.h"

#include <functional>

namespace velmora::engine {
class SceneManager;
}

namespace velmora::app {

class CompositionBasket;

/// Registers the screens that compose basket lines: quantity selection, pizza composition, menu
/// composition and the menu product list, each built anew from its navigation parameters.
void registerCompositionScreens(engine::SceneManager& scenes, std::function<ScreenContext()> context,
                                std::function<CompositionBasket&()> basket);

} // namespace velmora::app
