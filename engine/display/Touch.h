// SPDX-License-Identifier: MIT
#pragma once

namespace velmora::engine {

class DisplayObject;

enum class TouchPhase { Began, Moved, Ended, Cancelled };

/// One phase of a touch, in content coordinates. `target` is the object whose handler receives it;
/// it is only valid during the call.
struct TouchEvent {
    TouchPhase phase = TouchPhase::Began;
    double x = 0;
    double y = 0;
    double xStart = 0;
    double yStart = 0;
    int id = 0;
    DisplayObject* target = nullptr;
};

/// A touch that began and ended on the same object, close together in place and time.
struct TapEvent {
    double x = 0;
    double y = 0;
    int numTaps = 1;
    DisplayObject* target = nullptr;
};

} // namespace velmora::engine
