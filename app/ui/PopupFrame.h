// SPDX-License-Identifier: MIT
#pragma once

#include <string>

namespace velmora::engine {
class DisplayObject;
class Group;
} // namespace velmora::engine

namespace velmora::app {

class UiContext;

/// The look every dialog and popup shares: a group on top of the overlay layer holding a black layer
/// over the whole visible area, which swallows every touch and tap so that nothing behind it can be
/// used, and the popup picture centred on it.
struct PopupFrame {
    static constexpr const char* Picture = "large/popup_waiting.png";
    static constexpr double Width = 274;

    engine::Group* group = nullptr;
    engine::DisplayObject* shade = nullptr;
    engine::DisplayObject* picture = nullptr;

    /// The group's origin is the centre of the visible area, so the content is laid out around (0, 0).
    static PopupFrame create(UiContext& ui, const std::string& id, double shadeAlpha, double pictureHeight);
};

/// Lets an object take every touch and tap that reaches it, so they go no further.
void swallowTouches(engine::DisplayObject& object);

} // namespace velmora::app
