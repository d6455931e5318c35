// SPDX-License-Identifier: MIT
#pragma once

#include "engine/display/Touch.h"

namespace velmora::engine {

class DisplayObject;

/// A widget that scrolls its content by dragging: table views and scroll views.
///
/// A touch that begins on the widget's own area takes the touch focus; once it has moved past
/// DragThreshold along an axis that scrolls, it drags the content and whatever began with it (a
/// row, an object of the content) gets "cancelled". An object of the content that consumes its
/// own touches (a button) hands a drag over with takeFocus() and ends its own touch as cancelled.
class Scrollable {
public:
    /// Content units a finger must move before a touch becomes a drag.
    static constexpr double DragThreshold = 10;

    /// Takes over a touch in progress as a drag, from where it is now. False when the widget does
    /// not scroll in the direction the touch has moved (or is locked).
    virtual bool takeFocus(const TouchEvent& event) = 0;

protected:
    ~Scrollable() = default;
};

/// The nearest scrolling widget that holds the object, or nullptr.
Scrollable* enclosingScrollable(const DisplayObject& object);

} // namespace velmora::engine
