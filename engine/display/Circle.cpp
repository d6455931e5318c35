// SPDX-License-Identifier: MIT
#include "engine/display/Circle.h"

#include <QPainter>

namespace velmora::engine {

// Dividing by the radii turns the ellipse into a unit circle. With radii 20 and 10, a point 10
// right and 5 below the centre gives 0.25 + 0.25, inside.
bool Circle::containsLocal(QPointF p) const
{
    const QRectF box = localBox();
    const double rx = box.width() / 2, ry = box.height() / 2;
    if (rx <= 0 || ry <= 0)
        return false;
    const double dx = (p.x() - box.center().x()) / rx, dy = (p.y() - box.center().y()) / ry;
    return dx * dx + dy * dy <= 1;
}

void Circle::paint(QPainter& painter) const
{
    useFillAndStroke(painter);
    const QRectF box = localBox();
    m_raster.paint(painter, box, [&box](QPainter& p) { p.drawEllipse(box); });
}

} // namespace velmora::engine
