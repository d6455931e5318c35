// SPDX-License-Identifier: MIT
#include "app/ui/WidgetLookStyle.h"

namespace velmora::app {

namespace {

// Holds one fixed colour set per look and copies the chosen one into a wheel's options, touching
// only the four colour fields, so other options may be set before or after.
struct WheelColours {
    engine::Color background;
    engine::Color font;
    engine::Color dimmed;
    engine::Color frame;
};

constexpr WheelColours HoloLightWheel{
    {0.98, 0.98, 0.98, 1}, {0.13, 0.13, 0.13, 1}, {0.6, 0.6, 0.6, 1}, {0.2, 0.71, 0.9, 1}};
constexpr WheelColours Ios7Wheel{{1, 1, 1, 1}, {0, 0, 0, 1}, {0.64, 0.64, 0.66, 1}, {0.78, 0.78, 0.8, 1}};

} // namespace

void applyWidgetLook(engine::PickerWheel::Options& wheel, WidgetLook look)
{
    // Every look other than HoloLight falls to the iOS 7 colours.
    const WheelColours& colours = look == WidgetLook::HoloLight ? HoloLightWheel : Ios7Wheel;
    wheel.backgroundColor = colours.background;
    wheel.fontColor = colours.font;
    wheel.dimmedColor = colours.dimmed;
    wheel.frameColor = colours.frame;
}

} // namespace velmora::app
