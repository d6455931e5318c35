// SPDX-License-Identifier: MIT
#pragma once

namespace velmora::engine {

enum class Easing { Linear, InQuad, OutQuad, InOutQuad, OutCubic, OutExpo, InOutExpo };

/// The eased progress for a linear progress t in [0, 1]; 0 gives 0 and 1 gives 1 for every curve.
double ease(Easing easing, double t);

} // namespace velmora::engine
