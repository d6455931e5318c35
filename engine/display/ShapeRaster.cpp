// SPDX-License-Identifier: MIT
#include "engine/display/ShapeRaster.h"

#include <cmath>

namespace velmora::engine {

namespace {
// Beyond this many device pixels a kept copy costs more memory than the frames it saves.
constexpr qint64 MaxPixels = 512 * 512;
} // namespace

// Keeps the drawn shape in m_pixels and copies it to the device, running `draw` again only when a
// compared value changes. The output of `draw` must therefore depend on nothing else.
void ShapeRaster::paint(QPainter& painter, const QRectF& bounds, const Draw& draw) const
{
    const QTransform world = painter.combinedTransform();
    if (world.type() > QTransform::TxScale ||
        painter.compositionMode() != QPainter::CompositionMode_SourceOver) {
        draw(painter);
        return;
    }
    // Room for half the pen outside the bounds and the antialiased edge.
    const double margin = (painter.pen().style() == Qt::NoPen ? 0 : painter.pen().widthF() / 2) + 1;
    const QRectF device = world.mapRect(bounds.adjusted(-margin, -margin, margin, margin));
    // Rounds outwards to whole pixels: an extent from 10.3 to 20.2 starts at 10 and is 11 wide.
    const QPoint origin(static_cast<int>(std::floor(device.left())),
                        static_cast<int>(std::floor(device.top())));
    const QSize size(static_cast<int>(std::ceil(device.right())) - origin.x(),
                     static_cast<int>(std::ceil(device.bottom())) - origin.y());
    // The product is taken in 64 bits so that large sizes cannot overflow an int.
    if (size.isEmpty() || qint64(size.width()) * size.height() > MaxPixels) {
        draw(painter);
        return;
    }
    // Taking off the whole-pixel origin leaves the fraction of the position: a move by whole
    // pixels can reuse the copy, a move by half a pixel redraws it.
    const QTransform local = world * QTransform::fromTranslate(-origin.x(), -origin.y());
    if (m_pixels.size() != size || m_transform != local || m_bounds != bounds || m_pen != painter.pen() ||
        m_brush != painter.brush() || m_hints != painter.renderHints()) {
        m_pixels = QImage(size, QImage::Format_ARGB32_Premultiplied);
        m_pixels.fill(Qt::transparent);
        QPainter kept(&m_pixels);
        kept.setRenderHints(painter.renderHints());
        kept.setTransform(local);
        kept.setPen(painter.pen());
        kept.setBrush(painter.brush());
        draw(kept);
        m_transform = local;
        m_bounds = bounds;
        m_pen = painter.pen();
        m_brush = painter.brush();
        m_hints = painter.renderHints();
    }
    painter.save();
    // `origin` is already in device pixels, so the transform must not apply a second time;
    // restore() brings it back with the hint.
    painter.resetTransform();
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    painter.drawImage(origin, m_pixels);
    painter.restore();
}

} // namespace velmora::engine
