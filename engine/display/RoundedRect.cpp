// SPDX-License-Identifier: MIT
#include "engine/display/RoundedRect.h"

#include <QPainter>

#include <algorithm>

namespace velmora::engine {

// Draws localBox() with its radius limited to half the shorter side: in a 40 × 20 box, 15 becomes
// 10.
void RoundedRect::paint(QPainter& painter) const
{
    useFillAndStroke(painter);
    const QRectF box = localBox();
    const double r = std::clamp(m_radius, 0.0, std::min(box.width(), box.height()) / 2);
    painter.drawRoundedRect(box, r, r);
}

} // namespace velmora::engine
