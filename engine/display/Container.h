// SPDX-License-Identifier: MIT
#pragma once

#include "engine/display/Group.h"

namespace velmora::engine {

/// A group with a fixed width × height box that clips its children, in painting and in touches.
/// Unlike a plain group, its box follows the anchor: children sit relative to the anchor point.
class Container : public Group {
public:
    Container(double width, double height);

    std::string kind() const override { return "container"; }
    double width() const override { return m_boxWidth; }
    double height() const override { return m_boxHeight; }
    void setWidth(double w) override { m_boxWidth = w; }
    void setHeight(double h) override { m_boxHeight = h; }
    QRectF localBox() const override { return DisplayObject::localBox(); }
    Bounds contentBounds() const override { return DisplayObject::contentBounds(); }
    bool containsLocal(QPointF p) const override { return localBox().contains(p); }
    bool clipsChildren() const override { return true; }

protected:
    void paint(QPainter& painter) const override;

private:
    double m_boxWidth;
    double m_boxHeight;
};

} // namespace velmora::engine
