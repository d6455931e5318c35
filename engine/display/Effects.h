// SPDX-License-Identifier: MIT
#pragma once

#include <QImage>
#include <QTransform>

namespace velmora::engine {

struct Mask;

/// Tints premultiplied ARGB pixels in place with the classic sepia matrix; opacity is kept.
void applySepia(QImage& image);

/// A white picture whose opacity is the brightness (times the opacity) of `picture`.
QImage brightnessAsOpacity(const QImage& picture);

/// Keeps the pixels of `layer` only where the mask lets them through: its picture's brightness
/// becomes opacity, and everything outside the picture is hidden. `objectToLayer` maps the masked
/// object's own coordinates to the layer's pixels.
void applyMask(QImage& layer, const QTransform& objectToLayer, const Mask& mask);

} // namespace velmora::engine
