// SPDX-License-Identifier: MIT
#pragma once

#include "engine/display/Color.h"
#include "engine/display/Container.h"
#include "engine/widgets/FrameTicker.h"
#include "engine/widgets/Scrollable.h"

namespace velmora::engine {

class Rect;
class Stage;

/// Where a scrolling widget stands: its top left corner, its size, and its background.
struct ScrollAreaFrame {
    double left = 0;
    double top = 0;
    double width = 320;
    double height = 480;
    /// Transparent: no background.
    Color backgroundColor{1, 1, 1, 1};
};

/// The common part of the scrolling widgets: a clipped box with its origin at the top left, a
/// background, the content group above it, and a frame ticker that runs their motion.
class ScrollArea : public Container, public Scrollable {
protected:
    ScrollArea(Stage& stage, const ScrollAreaFrame& frame);
    ~ScrollArea() override;

    /// One frame of motion, while the ticker runs.
    virtual void tick(double now) = 0;

    Stage& m_stage;
    Rect* m_background = nullptr;
    Group* m_content = nullptr;
    FrameTicker m_ticker;
};

} // namespace velmora::engine
