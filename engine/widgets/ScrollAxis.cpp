// SPDX-License-Identifier: MIT
#include "engine/widgets/ScrollAxis.h"

#include <algorithm>
#include <cmath>

namespace velmora::engine {

namespace {
// Only the last moments of a drag say how fast the finger left.
constexpr double VelocityWindow = 100;
// Below this speed (units per ms) a glide has ended.
constexpr double RestSpeed = 0.02;
// Beyond an end a glide brakes this much harder before springing back.
constexpr double OvershootTimeConstant = 40;
} // namespace

void ScrollAxis::setOffset(double offset)
{
    m_mode = Mode::Idle;
    m_velocity = 0;
    m_offset = offset;
}

double ScrollAxis::minOffset() const
{
    return std::min(0.0, m_viewSize - m_contentSize);
}

double ScrollAxis::clamped(double offset) const
{
    return std::clamp(offset, minOffset(), 0.0);
}

double ScrollAxis::snapped(double offset) const
{
    const double c = clamped(offset);
    return m_snap > 0 ? clamped(std::round(c / m_snap) * m_snap) : c;
}

void ScrollAxis::beginDrag(double pointer, double now)
{
    if (m_locked)
        return;
    m_mode = Mode::Dragging;
    m_velocity = 0;
    m_dragPointer = pointer;
    m_dragOffset = m_offset;
    m_samples.clear();
    m_samples.push_back({now, pointer});
}

void ScrollAxis::dragTo(double pointer, double now)
{
    if (m_mode != Mode::Dragging)
        return;
    const double wanted = m_dragOffset + (pointer - m_dragPointer);
    const double inside = clamped(wanted);
    m_offset = m_bounce ? inside + (wanted - inside) * BounceResistance : inside;
    m_samples.push_back({now, pointer});
    while (m_samples.size() > 2 && now - m_samples.front().time > VelocityWindow)
        m_samples.pop_front();
}

void ScrollAxis::endDrag(double now)
{
    if (m_mode != Mode::Dragging)
        return;
    m_velocity = 0;
    // A finger that rested before lifting leaves the content where it is.
    if (m_samples.size() >= 2 && now - m_samples.back().time <= VelocityWindow) {
        const Sample& first = m_samples.front();
        const Sample& last = m_samples.back();
        if (last.time > first.time)
            m_velocity = (last.pointer - first.pointer) / (last.time - first.time);
    }
    m_samples.clear();
    m_lastStep = now;
    if (m_snap > 0) {
        // Snapping aims the glide at the interval nearest to where it would have stopped.
        const double target = snapped(m_offset + m_velocity * GlideTimeConstant);
        startTween(target, m_velocity == 0 ? SnapTime : std::max(SnapTime, GlideTimeConstant), now,
                   Easing::OutCubic);
        return;
    }
    m_mode = Mode::Gliding;
    settle(now);
}

void ScrollAxis::scrollTo(double target, double timeMs, double now, Easing easing)
{
    if (timeMs <= 0) {
        setOffset(target);
        return;
    }
    startTween(target, timeMs, now, easing);
}

void ScrollAxis::startTween(double target, double timeMs, double now, Easing easing)
{
    m_mode = Mode::Tweening;
    m_velocity = 0;
    m_tweenFrom = m_offset;
    m_tweenTo = target;
    m_tweenStart = now;
    m_tweenTime = timeMs;
    m_tweenEasing = easing;
    if (target == m_offset)
        m_mode = Mode::Idle;
}

void ScrollAxis::stop()
{
    if (m_mode != Mode::Dragging)
        m_mode = Mode::Idle;
    m_velocity = 0;
}

// A glide that has slowed down stops; outside the ends it springs back (bounce) or stops at the
// end (no bounce).
void ScrollAxis::settle(double now)
{
    const bool outside = m_offset != clamped(m_offset);
    if (outside && !m_bounce) {
        setOffset(clamped(m_offset));
        return;
    }
    if (std::abs(m_velocity) >= RestSpeed)
        return;
    if (outside)
        startTween(clamped(m_offset), SpringBackTime, now, Easing::OutQuad);
    else
        setOffset(m_offset);
}

bool ScrollAxis::step(double now)
{
    switch (m_mode) {
    case Mode::Idle:
    case Mode::Dragging:
        return m_mode == Mode::Dragging;
    case Mode::Gliding: {
        const double dt = std::max(0.0, now - m_lastStep);
        m_lastStep = now;
        const bool outside = m_offset != clamped(m_offset);
        const double decay = std::exp(-dt / (outside ? OvershootTimeConstant : GlideTimeConstant));
        // The distance of an exponentially slowing glide over dt: v × tau × (1 − decay).
        const double tau = outside ? OvershootTimeConstant : GlideTimeConstant;
        m_offset += m_velocity * tau * (1 - decay);
        m_velocity *= decay;
        settle(now);
        return isMoving();
    }
    case Mode::Tweening: {
        const double t = m_tweenTime > 0 ? std::clamp((now - m_tweenStart) / m_tweenTime, 0.0, 1.0) : 1;
        m_offset = m_tweenFrom + (m_tweenTo - m_tweenFrom) * ease(m_tweenEasing, t);
        if (t >= 1) {
            m_offset = m_tweenTo;
            m_mode = Mode::Idle;
        }
        return isMoving();
    }
    }
    return false;
}

} // namespace velmora::engine
