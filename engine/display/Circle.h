// SPDX-License-Identifier: MIT
#pragma once

#include "engine/display/DisplayObject.h"
#include "engine/display/ShapeRaster.h"

namespace velmora::engine {

/// A circle (an ellipse once width and height differ); touches count inside the ellipse only.
class Circle : public DisplayObject {
public:
    explicit Circle(double radius) { setRadius(radius); }

    std::string kind() const override { return "circle"; }
    double radius() const { return width() / 2; }
    void setRadius(double r) { setSize(2 * r, 2 * r); }
    bool containsLocal(QPointF p) const override;

protected:
    void paint(QPainter& painter) const override;

private:
    ShapeRaster m_raster;
};

} // namespace velmora::engine
