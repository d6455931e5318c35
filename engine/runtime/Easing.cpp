// SPDX-License-Identifier: MIT
#include "engine/runtime/Easing.h"

#include <algorithm>
#include <cmath>

namespace velmora::engine {

// Maps linear progress to eased progress with one closed formula per curve, holding no state.
// Input outside [0, 1] is clamped first, so 1.3 counts as 1.
double ease(Easing easing, double t)
{
    t = std::clamp(t, 0.0, 1.0);
    switch (easing) {
    case Easing::Linear:
        return t;
    case Easing::InQuad:
        return t * t;
    case Easing::OutQuad:
        return t * (2 - t);
    case Easing::InOutQuad:
        return t < 0.5 ? 2 * t * t : -1 + (4 - 2 * t) * t;
    case Easing::OutCubic: {
        const double u = t - 1;
        return u * u * u + 1;
    }
    case Easing::OutExpo:
        return t >= 1 ? 1 : 1 - std::pow(2, -10 * t);
    case Easing::InOutExpo:
        // The formulas miss the ends: t = 0 would give 2^-10 / 2, about 0.0005.
        if (t <= 0 || t >= 1)
            return t;
        return t < 0.5 ? std::pow(2, 20 * t - 10) / 2 : (2 - std::pow(2, -20 * t + 10)) / 2;
    }
    return t;
}

} // namespace velmora::engine
