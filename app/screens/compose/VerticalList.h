// SPDX-License-Identifier: MIT
#pragma once

namespace velmora::engine {
class Group;
class ScrollView;
class Stage;
} // namespace velmora::engine

namespace velmora::app {

/// The lists of the composition screens and their dialogs: up and down only, no bounce, on a
/// transparent ground. The caller turns the scrolling off when its rows fit.
engine::ScrollView* createVerticalList(engine::Stage& stage, engine::Group& parent, double left, double top,
                                       double width, double height, double bottomMargin = 0);

} // namespace velmora::app
