// SPDX-License-Identifier: MIT
#pragma once

#include <QBrush>
#include <QImage>
#include <QPainter>
#include <QPen>
#include <QPoint>
#include <QRectF>
#include <QTransform>

#include <functional>

namespace velmora::engine {

/// A vector shape kept as the device pixels it last painted, copied again while its look and its
/// place within a device pixel stay the same (a list scrolls by whole pixels).
///
/// Qt's raster engine fills an antialiased shape of some size by splitting its spans over its thread
/// pool and waiting for them; on a busy machine that wait is what makes a frame late. A copy of
/// pixels stays on the painting thread. Rotated or skewed shapes, and very large ones, are painted
/// as they are.
class ShapeRaster {
public:
    using Draw = std::function<void(QPainter&)>;

    /// Paints the shape that `draw` paints within `bounds` (local coordinates) with the painter's
    /// pen and brush, through the kept pixels.
    void paint(QPainter& painter, const QRectF& bounds, const Draw& draw) const;

private:
    mutable QImage m_pixels;
    mutable QTransform m_transform; // local to the kept pixels
    mutable QRectF m_bounds;
    mutable QPen m_pen;
    mutable QBrush m_brush;
    mutable QPainter::RenderHints m_hints;
};

} // namespace velmora::engine
