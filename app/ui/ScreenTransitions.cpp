// SPDX-License-Identifier: MIT
#include "app/ui/ScreenTransitions.h"

namespace velmora::app {

// Maps a slide's name to both screens' positions: at width 320, slideLeftCustom moves the incoming
// from 320 to 0, the outgoing from 0 to -320.
std::optional<SlidePath> slidePath(const std::string& name, double visibleWidth)
{
    if (name == screenTransitions::slideLeftCustom)
        return SlidePath{visibleWidth, 0, 0, -visibleWidth};
    if (name == screenTransitions::slideRightCustom)
        return SlidePath{-visibleWidth, 0, 0, visibleWidth};
    return std::nullopt;
}

} // namespace velmora::app
