// SPDX-License-Identifier: MIT
#include "engine/widgets/ScrollArea.h"

#include "engine/display/Rect.h"
#include "engine/display/Stage.h"

namespace velmora::engine {

// Builds the box that scrolling widgets share: the background is created before the content group,
// which lies above it, and the ticker calls tick(), which the derived widget supplies, so it must
// not run during construction.
ScrollArea::ScrollArea(Stage& stage, const ScrollAreaFrame& frame)
    : Container(frame.width, frame.height)
    , m_stage(stage)
    , m_ticker(stage.runtime(), [this](double now) { tick(now); })
{
    setAnchor(0, 0);
    setPosition(frame.left, frame.top);
    m_background = create<Rect>(frame.width, frame.height);
    m_background->setAnchor(0, 0);
    m_background->setFillColor(frame.backgroundColor);
    m_content = create<Group>();
}

ScrollArea::~ScrollArea() = default;

} // namespace velmora::engine
