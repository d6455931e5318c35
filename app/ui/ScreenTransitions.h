// SPDX-License-Identifier: MIT
#pragma once

#include <optional>
#include <string>

namespace velmora::app {

/// The two screen transitions every screen uses: both screens move together, horizontally only, the
/// incoming one drawn above the outgoing one.
namespace screenTransitions {
inline constexpr const char* slideLeftCustom = "slideLeftCustom";   ///< going deeper: in from the right
inline constexpr const char* slideRightCustom = "slideRightCustom"; ///< going back: in from the left
} // namespace screenTransitions

/// Horizontal start and end positions of both screens for a slide over the visible width.
struct SlidePath {
    double incomingFromX;
    double incomingToX;
    double outgoingFromX;
    double outgoingToX;
};

/// The path of a named slide transition; nothing for another name.
std::optional<SlidePath> slidePath(const std::string& name, double visibleWidth);

} // namespace velmora::app
