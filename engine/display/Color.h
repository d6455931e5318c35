// SPDX-License-Identifier: MIT
#pragma once

namespace velmora::engine {

/// A colour with red, green, blue and opacity, each from 0 to 1. The default is opaque white. A
/// grey is gray(v): a single number in braces does not compile, so it can never be read as a red.
struct Color {
    double r = 1;
    double g = 1;
    double b = 1;
    double a = 1;

    constexpr Color() = default;
    constexpr Color(double red, double green, double blue, double alpha = 1)
        : r(red)
        , g(green)
        , b(blue)
        , a(alpha)
    {
    }

    static constexpr Color gray(double v, double alpha = 1) { return {v, v, v, alpha}; }
    static constexpr Color transparent() { return {0, 0, 0, 0}; }
    constexpr bool isTransparent() const { return a <= 0; }
    friend constexpr bool operator==(const Color&, const Color&) = default;
};

} // namespace velmora::engine
