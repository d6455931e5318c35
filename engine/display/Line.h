// SPDX-License-Identifier: MIT
#pragma once

#include "engine/display/DisplayObject.h"

#include <vector>

namespace velmora::engine {

/// A polyline drawn with the stroke colour (black by default) and width (1 by default).
/// The line's position is its first point; the points are kept relative to it, so moving the line
/// moves them all. Anchors do not apply.
class Line : public DisplayObject {
public:
    Line(Point from, Point to);

    std::string kind() const override { return "line"; }
    /// Adds a point, in the coordinates the line was created in.
    void append(Point p);
    /// The points relative to the first one.
    const std::vector<Point>& points() const { return m_points; }

    double width() const override { return localBox().width(); }
    double height() const override { return localBox().height(); }
    void setWidth(double) override {}
    void setHeight(double) override {}
    QRectF localBox() const override;

protected:
    void paint(QPainter& painter) const override;

private:
    Point m_origin;
    std::vector<Point> m_points;
};

} // namespace velmora::engine
