// SPDX-License-Identifier: MIT
#include "engine/display/Line.h"

#include <QPainter>
#include <QPolygonF>

#include <algorithm>

namespace velmora::engine {

// Strokes a polyline whose points are stored as offsets from the first one. m_origin keeps the
// creation point even after the object has moved, so append() still converts from the original
// coordinates.
Line::Line(Point from, Point to)
    : m_origin(from)
{
    setPosition(from.x, from.y);
    setStrokeColor({0, 0, 0, 1});
    setStrokeWidth(1);
    m_points = {{0, 0}, {to.x - from.x, to.y - from.y}};
}

void Line::append(Point p)
{
    m_points.push_back({p.x - m_origin.x, p.y - m_origin.y});
}

QRectF Line::localBox() const
{
    // Starting at zero is exact, since the first point is {0, 0}.
    double l = 0, t = 0, r = 0, b = 0;
    for (const Point& p : m_points) {
        l = std::min(l, p.x);
        t = std::min(t, p.y);
        r = std::max(r, p.x);
        b = std::max(b, p.y);
    }
    // Half the stroke lies on either side: points from 0 to 10 with width 2 span -1 to 11.
    const double half = strokeWidth() / 2;
    return QRectF(l - half, t - half, r - l + 2 * half, b - t + 2 * half);
}

void Line::paint(QPainter& painter) const
{
    if (strokeWidth() <= 0 || strokeColor().isTransparent())
        return;
    QPolygonF polyline;
    for (const Point& p : m_points)
        polyline << QPointF(p.x, p.y);
    painter.setPen(QPen(toQColor(strokeColor()), strokeWidth(), Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin));
    painter.setBrush(Qt::NoBrush);
    painter.drawPolyline(polyline);
}

} // namespace velmora::engine
