// SPDX-License-Identifier: MIT
#pragma once

#include <string>

namespace velmora::engine {
class Group;
}

namespace velmora::app {

class UiContext;

/// The frame of a screen's own dialogs: a group in the screen's view holding a dark layer over the
/// whole screen, which swallows every touch so nothing behind it can be used, and a panel centred on
/// it with its background picture. The dialog lays its content out around the panel's origin.
struct DimmedPanel {
    static constexpr double ShadeAlpha = 0.6;

    engine::Group* view = nullptr;
    engine::Group* panel = nullptr;

    static DimmedPanel create(UiContext& ui, engine::Group& parent, const std::string& id,
                              const std::string& picture, double width, double height);
};

/// Shows a dialog's view above everything else of its screen.
void showOnTop(engine::Group& view);

} // namespace velmora::app
