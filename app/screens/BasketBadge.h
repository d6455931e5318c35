// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>

namespace velmora::engine {
class Group;
}

namespace velmora::app {

class UiContext;

/// The small red disc on the upper right of a basket button that tells how many entries the basket
/// holds (a menu is one entry, as is each pizza or product line). Nothing is drawn for an empty basket.
/// `x`, `y` is the centre of the basket button.
void addBasketBadge(UiContext& ui, engine::Group& parent, double x, double y, std::size_t entries);

} // namespace velmora::app
