// SPDX-License-Identifier: MIT
#include "engine/runtime/Runtime.h"

#include <algorithm>

namespace velmora::engine {

// Drives timers, transitions and frame work from one clock, m_now, which moves only in
// advanceTo(). Delays and transitions start from its current value. advanceTo() walks to the
// target in steps that stop at due timers and frame times, and frame() then runs the listeners,
// the queued calls and the pump, in that order.
TimerId Runtime::performWithDelay(double delayMs, Timers::Callback callback, int iterations)
{
    return m_timers.start(m_now, delayMs, std::move(callback), iterations);
}

TransitionId Runtime::transitionTo(Animatable& target, TransitionSpec spec)
{
    return m_transitions.start(m_now, target, std::move(spec));
}

void Runtime::callNextFrame(std::function<void()> call)
{
    m_nextFrameCalls.push_back(std::move(call));
}

ListenerId Runtime::addFrameListener(std::function<void(double now)> listener)
{
    const ListenerId id = m_nextFrameListenerId++;
    m_frameListeners.push_back(FrameListener{id, std::move(listener)});
    return id;
}

void Runtime::removeFrameListener(ListenerId id)
{
    // Only marks the entry, because frame() may be walking the list by index; it erases the entry
    // after its loop.
    for (auto& l : m_frameListeners)
        if (l.id == id)
            l.removed = true;
}

void Runtime::advance(double ms)
{
    advanceTo(m_now + std::max(0.0, ms));
}

void Runtime::advanceTo(double time)
{
    // A timer callback that advances the clock itself would reorder time: ignore nested calls.
    if (m_advancing)
        return;
    m_advancing = true;
    const double target = std::max(m_now, time);
    const auto setClock = [this](double t) { m_now = std::max(m_now, t); };
    for (;;) {
        // Stops at whichever comes first: at 0 with a target of 40, the next frame at 16 and a
        // timer due at 10, the first step goes to 10. An overdue timer fires at the current time.
        double step = std::min(target, m_nextFrame);
        if (auto due = m_timers.nextDue(); due && *due < step)
            step = std::max(*due, m_now);
        m_now = std::max(m_now, step);
        m_timers.fireDue(m_now, setClock);
        m_transitions.update(m_now);
        if (m_now >= m_nextFrame) {
            m_nextFrame += FrameInterval;
            if (m_nextFrame <= m_now)
                m_nextFrame = m_now + FrameInterval;
            frame();
        }
        // Timers started by callbacks and due by the target still run in this call.
        if (m_now >= target && !(m_timers.nextDue() && *m_timers.nextDue() <= target))
            break;
    }
    m_advancing = false;
}

void Runtime::frame()
{
    m_transitions.update(m_now);
    const std::size_t listeners = m_frameListeners.size();
    for (std::size_t i = 0; i < listeners; ++i) {
        if (m_frameListeners[i].removed)
            continue;
        auto listener = m_frameListeners[i].listener;
        listener(m_now);
    }
    std::erase_if(m_frameListeners, [](const FrameListener& l) { return l.removed; });

    // The queue is emptied first, so a call that queues another leaves it for the next frame.
    auto calls = std::move(m_nextFrameCalls);
    m_nextFrameCalls.clear();
    for (auto& call : calls)
        call();
    if (m_pump)
        m_pump();
}

} // namespace velmora::engine
