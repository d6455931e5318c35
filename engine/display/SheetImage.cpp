// SPDX-License-Identifier: MIT
#include "engine/display/SheetImage.h"

#include "engine/display/PixelDraw.h"

#include <QPainter>

namespace velmora::engine {

// Draws one frame of a shared sheet into the object's box: the constructors take the base size
// from their frame, and paint() scales whichever frame sheetFrameIndex() names by current size
// over base size, so differently sized frames keep their proportions.
SheetImage::SheetImage(std::shared_ptr<const ImageSheet> sheet, int frameIndex)
    : m_sheet(std::move(sheet))
    , m_frameIndex(frameIndex)
{
    if (const SheetFrame* f = m_sheet ? m_sheet->frame(frameIndex) : nullptr) {
        m_baseWidth = f->sourceWidth;
        m_baseHeight = f->sourceHeight;
        setSize(f->sourceWidth, f->sourceHeight);
    }
}

SheetImage::SheetImage(std::shared_ptr<const ImageSheet> sheet, const std::string& pictureName)
    : SheetImage(sheet, sheet ? sheet->indexOf(pictureName).value_or(0) : 0)
{
}

void SheetImage::paint(QPainter& painter) const
{
    const SheetFrame* f = m_sheet ? m_sheet->frame(sheetFrameIndex()) : nullptr;
    if (!f || m_baseWidth <= 0 || m_baseHeight <= 0)
        return;
    // With a base width of 100 and a width of 50, sx is 0.5, so pixels trimmed to sourceX 10 start
    // 5 units inside the box.
    const double sx = width() / m_baseWidth, sy = height() / m_baseHeight;
    const double boxW = f->sourceWidth * sx, boxH = f->sourceHeight * sy;
    const double left = -anchorX() * boxW, top = -anchorY() * boxH;
    const QRectF target(left + f->sourceX * sx, top + f->sourceY * sy, f->width * sx, f->height * sy);
    if (!m_picture)
        m_picture = m_sheet->picture();
    if (!m_picture)
        return;
    // Frame rectangles are multiplied into picture pixels: at a pixelScale of 2, x 10 reads from
    // pixel 20.
    const double d = m_sheet->pixelScale();
    const QRectF source(f->x * d, f->y * d, f->width * d, f->height * d);
    drawPixels(painter, target, m_picture->pixels, source);
}

} // namespace velmora::engine
