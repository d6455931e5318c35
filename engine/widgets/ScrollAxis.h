// SPDX-License-Identifier: MIT
#pragma once

#include "engine/runtime/Easing.h"

#include <deque>

namespace velmora::engine {

/// The scrolling of one axis: where the content stands, dragging by a finger, the glide after it
/// (momentum), the spring back from beyond an end (bounce), animated moves and snapping.
///
/// The offset is the content's position in the view: 0 shows the start of the content, a negative
/// offset has moved it up (or left). It stays within [minOffset(), 0] except while bouncing or
/// when scrollTo() asks for a place beyond. Times are engine clock milliseconds.
class ScrollAxis {
public:
    /// Beyond an end, a bouncing drag follows the finger by this fraction.
    static constexpr double BounceResistance = 0.5;
    /// Time constant of the glide's slowing, in ms: a glide covers velocity × this in all.
    static constexpr double GlideTimeConstant = 325;
    static constexpr double SpringBackTime = 300;
    static constexpr double SnapTime = 250;

    double offset() const { return m_offset; }
    /// Puts the content at an offset at once, stopping any motion.
    void setOffset(double offset);

    void setViewSize(double size) { m_viewSize = size; }
    void setContentSize(double size) { m_contentSize = size; }
    double viewSize() const { return m_viewSize; }
    double contentSize() const { return m_contentSize; }
    double minOffset() const;
    double clamped(double offset) const;

    bool isLocked() const { return m_locked; }
    void setLocked(bool locked) { m_locked = locked; }
    bool bounces() const { return m_bounce; }
    void setBounce(bool bounce) { m_bounce = bounce; }
    /// With an interval, every motion ends on a multiple of it (picker wheels); 0: anywhere.
    void setSnapInterval(double interval) { m_snap = interval; }

    /// A finger starts moving the content from a position (a locked axis ignores it).
    void beginDrag(double pointer, double now);
    void dragTo(double pointer, double now);
    /// The finger is lifted: glide, spring back or snap from here on.
    void endDrag(double now);
    /// Moves the content to an offset over a time along a curve; 0 ms moves it at once.
    void scrollTo(double target, double timeMs, double now, Easing easing = Easing::OutQuad);
    void stop();

    bool isDragging() const { return m_mode == Mode::Dragging; }
    bool isMoving() const { return m_mode == Mode::Gliding || m_mode == Mode::Tweening; }
    /// Where a running animated move will end (the offset when none runs).
    double destination() const { return m_mode == Mode::Tweening ? m_tweenTo : m_offset; }

    /// Brings the motion to `now`; false once the content has come to rest.
    bool step(double now);

private:
    enum class Mode { Idle, Dragging, Gliding, Tweening };
    struct Sample {
        double time;
        double pointer;
    };

    void settle(double now);
    void startTween(double target, double timeMs, double now, Easing easing);
    double snapped(double offset) const;

    double m_offset = 0;
    double m_viewSize = 0;
    double m_contentSize = 0;
    bool m_locked = false;
    bool m_bounce = true;
    double m_snap = 0;

    Mode m_mode = Mode::Idle;
    double m_dragPointer = 0;
    double m_dragOffset = 0;
    std::deque<Sample> m_samples;
    double m_velocity = 0; // units per ms
    double m_lastStep = 0;
    double m_tweenFrom = 0;
    double m_tweenTo = 0;
    double m_tweenStart = 0;
    double m_tweenTime = 0;
    Easing m_tweenEasing = Easing::OutQuad;
};

} // namespace velmora::engine
