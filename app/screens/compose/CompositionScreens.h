// SPDX-License-Identifier: MIT
#pragma once

#include "app/screens/ScreenServices.h"

#include <functional>
#include <string>
#include <vector>

namespace velmora::engine {
class SceneManager;
}

namespace velmora::app {

/// Registers the screens that compose basket lines: quantity selection, pizza composition, menu
/// composition and the menu product list, each built anew from its navigation parameters.
/// Returns the names registered.
std::vector<std::string> registerCompositionScreens(engine::SceneManager& scenes,
                                                    std::function<ScreenServices()> services);

} // namespace velmora::app
