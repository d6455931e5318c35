// SPDX-License-Identifier: MIT
#include "engine/display/Container.h"

#include <QPainter>

namespace velmora::engine {

Container::Container(double width, double height)
    : m_boxWidth(width)
    , m_boxHeight(height)
{}

void Container::paint(QPainter& painter) const
{
    painter.save();
    // Intersecting keeps an enclosing container's clip in force; without the save and restore,
    // this clip would also cut later siblings.
    painter.setClipRect(localBox(), Qt::IntersectClip);
    paintChildren(painter);
    painter.restore();
}

} // namespace velmora::engine
