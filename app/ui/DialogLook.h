// SPDX-License-Identifier: MIT
#pragma once

#include "engine/display/Color.h"

namespace velmora::app::dialogLook {

/// The colour of ordinary texts on the light popup picture.
inline constexpr engine::Color TextColor{0.29, 0.17, 0.12, 1};
/// Titles and headers on it: the red of the picture's band.
inline constexpr engine::Color TitleColor{0.78, 0.22, 0.14, 1};
inline constexpr double MessageSize = 14;

} // namespace velmora::app::dialogLook
