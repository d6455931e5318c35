// SPDX-License-Identifier: MIT
#pragma once

#include <QRectF>

class QImage;
class QPainter;

namespace velmora::engine {

/// Draws the `source` part of `pixels` into the `target` box of the painter's coordinates.
///
/// When the box covers exactly as many device pixels as the source holds and nothing rotates them,
/// smoothing has nothing to blend, yet Qt's raster engine still sends a smoothed draw through its
/// generic span path, which splits the work over its thread pool and waits for it: on a busy
/// machine that wait is what makes a frame late. Such draws go unsmoothed, as a plain copy of the
/// pixels; every other draw keeps the painter's smoothing.
void drawPixels(QPainter& painter, const QRectF& target, const QImage& pixels, const QRectF& source);
void drawPixels(QPainter& painter, const QRectF& target, const QImage& pixels);

/// Whether a box of the painter's coordinates covers `source` pixel for pixel on the device.
bool coversPixelForPixel(const QPainter& painter, const QRectF& target, const QSizeF& source);

} // namespace velmora::engine
