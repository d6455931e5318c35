// SPDX-License-Identifier: MIT
#include "engine/display/Effects.h"

#include "engine/display/DisplayObject.h"

#include <QPainter>

#include <algorithm>

namespace velmora::engine {

namespace {
// Rounds to the nearest integer by adding 0.5 and truncating, which works because the weighted
// sums passed in are never negative. Capping at the pixel's opacity keeps the result a valid
// premultiplied value.
int channel(double v, int limit)
{
    return std::min(limit, static_cast<int>(v + 0.5));
}
} // namespace

QImage brightnessAsOpacity(const QImage& picture)
{
    // Working on unpremultiplied pixels keeps opacity from counting twice: grey 128 at alpha 128
    // gives 128 * 128 / 255 = 64.
    QImage out = picture.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < out.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(out.scanLine(y));
        for (int x = 0; x < out.width(); ++x) {
            const QRgb p = line[x];
            const int a = qGray(p) * qAlpha(p) / 255;
            line[x] = qRgba(255, 255, 255, a);
        }
    }
    return out.convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

void applySepia(QImage& image)
{
    // The loop reads each pixel as a 32-bit premultiplied QRgb, so other formats are converted
    // first, replacing the caller's image.
    if (image.format() != QImage::Format_ARGB32_Premultiplied)
        image = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < image.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            const QRgb p = line[x];
            const int a = qAlpha(p);
            if (a == 0)
                continue;
            // The matrix is linear, so it applies to premultiplied values as they are; each channel
            // stays within the opacity.
            const double r = qRed(p), g = qGreen(p), b = qBlue(p);
            // An opaque grey of 200 gives 270.2, 240.6 and 187.4, stored as 255 (capped), 241 and
            // 187.
            line[x] = qRgba(channel(0.393 * r + 0.769 * g + 0.189 * b, a),
                            channel(0.349 * r + 0.686 * g + 0.168 * b, a),
                            channel(0.272 * r + 0.534 * g + 0.131 * b, a), a);
        }
    }
}

void applyMask(QImage& layer, const QTransform& objectToLayer, const Mask& mask)
{
    const Picture& picture = *mask.picture;
    QImage cover(layer.size(), QImage::Format_ARGB32_Premultiplied);
    // Pixels the mask picture doesn't reach stay at opacity 0, which is what hides the layer
    // outside it.
    cover.fill(Qt::transparent);
    {
        QPainter p(&cover);
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        p.setTransform(objectToLayer);
        const double w = picture.contentWidth() * mask.xScale;
        const double h = picture.contentHeight() * mask.yScale;
        // Centred on x/y: a picture 100 units wide at xScale 0.5 and x 10 spans -15 to 35.
        p.drawImage(QRectF(mask.x - w / 2, mask.y - h / 2, w, h), mask.opacity);
    }
    QPainter p(&layer);
    // DestinationIn keeps the layer's own colours and multiplies them by the cover's opacity; the
    // cover's white never shows.
    p.setCompositionMode(QPainter::CompositionMode_DestinationIn);
    p.drawImage(0, 0, cover);
}

} // namespace velmora::engine
