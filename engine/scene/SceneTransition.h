// SPDX-License-Identifier: MIT
#pragma once

#include "engine/runtime/Easing.h"

namespace velmora::engine {

/// How a named scene transition moves the two views. Positions are offsets of the view from its
/// resting place, in content units; the duration is given by each navigation.
struct SceneTransition {
    struct Motion {
        double fromX = 0, fromY = 0, toX = 0, toY = 0;
        double fromAlpha = 1, toAlpha = 1;
    };
    Motion incoming;
    Motion outgoing;
    /// Whether the incoming view is drawn above the outgoing one.
    bool incomingAbove = true;
    Easing easing = Easing::Linear;
};

} // namespace velmora::engine
