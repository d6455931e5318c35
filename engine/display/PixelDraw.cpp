// SPDX-License-Identifier: MIT
#include "engine/display/PixelDraw.h"

#include <QImage>
#include <QPainter>
#include <QTransform>

#include <cmath>

namespace velmora::engine {

namespace {
// A hundredth of a pixel over a whole picture: what layout arithmetic leaves of an exact fit.
constexpr double FitTolerance = 0.01;
} // namespace

// Compares sizes in device pixels: a target 50 units wide at scale 2 covers 100 pixels and matches
// a source 100 wide.
bool coversPixelForPixel(const QPainter& painter, const QRectF& target, const QSizeF& source)
{
    const QTransform world = painter.combinedTransform();
    // Transform types are ordered by complexity, so this turns away rotation, shear and
    // projection; the sign tests turn away mirroring.
    if (world.type() > QTransform::TxScale || world.m11() <= 0 || world.m22() <= 0)
        return false;
    return std::abs(target.width() * world.m11() - source.width()) < FitTolerance &&
           std::abs(target.height() * world.m22() - source.height()) < FitTolerance;
}

void drawPixels(QPainter& painter, const QRectF& target, const QImage& pixels, const QRectF& source)
{
    // Without the smoothing hint there is nothing to switch off, so the draw goes straight
    // through.
    if (!painter.testRenderHint(QPainter::SmoothPixmapTransform) ||
        !coversPixelForPixel(painter, target, source.size())) {
        painter.drawImage(target, pixels, source);
        return;
    }
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    painter.drawImage(target, pixels, source);
    // The hint was on, or the branch above would have returned, so setting it restores the
    // painter's state.
    painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
}

void drawPixels(QPainter& painter, const QRectF& target, const QImage& pixels)
{
    drawPixels(painter, target, pixels, QRectF(pixels.rect()));
}

} // namespace velmora::engine
