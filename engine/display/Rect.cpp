// SPDX-License-Identifier: MIT
#include "engine/display/Rect.h"

#include <QPainter>

namespace velmora::engine {

// drawRect() uses the painter's current pen and brush, so useFillAndStroke() runs first.
void Rect::paint(QPainter& painter) const
{
    useFillAndStroke(painter);
    painter.drawRect(localBox());
}

} // namespace velmora::engine
