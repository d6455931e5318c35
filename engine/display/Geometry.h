// SPDX-License-Identifier: MIT
#pragma once

#include <algorithm>

namespace velmora::engine {

struct Point {
    double x = 0;
    double y = 0;
    friend constexpr bool operator==(const Point&, const Point&) = default;
};

/// An axis-aligned box: left/top corner and size.
struct Bounds {
    double x = 0;
    double y = 0;
    double width = 0;
    double height = 0;

    constexpr double right() const { return x + width; }
    constexpr double bottom() const { return y + height; }
    constexpr Point center() const { return {x + width / 2, y + height / 2}; }
    constexpr bool isEmpty() const { return width <= 0 || height <= 0; }
    /// Edges included: a point exactly on the border is inside.
    constexpr bool contains(Point p) const
    {
        return p.x >= x && p.x <= right() && p.y >= y && p.y <= bottom();
    }
    // Edges count here as in contains(): boxes that merely touch intersect, although their
    // intersected() box is empty.
    constexpr bool intersects(const Bounds& o) const
    {
        return x <= o.right() && o.x <= right() && y <= o.bottom() && o.y <= bottom();
    }
    // The overlap runs from the larger left/top to the smaller right/bottom. Spans 0 to 10 and 5
    // to 20 give x 5, width 5. For boxes apart, such as 0 to 10 and 15 to 20, the difference is
    // negative and the size becomes 0 rather than less.
    constexpr Bounds intersected(const Bounds& o) const
    {
        const double l = std::max(x, o.x), t = std::max(y, o.y);
        const double r = std::min(right(), o.right()), b = std::min(bottom(), o.bottom());
        return {l, t, std::max(0.0, r - l), std::max(0.0, b - t)};
    }
    friend constexpr bool operator==(const Bounds&, const Bounds&) = default;
};

} // namespace velmora::engine
