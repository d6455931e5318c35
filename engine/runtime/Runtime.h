// SPDX-License-Identifier: MIT
#pragma once

#include "engine/runtime/EventBus.h"
#include "engine/runtime/Timers.h"
#include "engine/runtime/Transitions.h"

#include <functional>
#include <vector>

namespace velmora::engine {

/// The engine's time: its clock, timers, transitions, next-frame calls, frame listeners and the
/// global event bus. Everything runs on the one event thread.
///
/// The clock only moves through advance(): in the app a 60 fps tick advances it with wall time, in
/// tests it is advanced explicitly. Within an advance, timers fire at their own due times (the clock
/// reads the due time while a timer runs), frames come every 1000/60 ms, and at each frame the
/// transitions move, frame listeners run, then the calls queued for the next frame, then the pump
/// (which processes Qt's pending events, such as network answers).
class Runtime {
public:
    static constexpr double FrameInterval = 1000.0 / 60.0;

    double now() const { return m_now; }
    EventBus& events() { return m_events; }
    Timers& timers() { return m_timers; }
    Transitions& transitions() { return m_transitions; }

    /// A timer on the engine clock; iterations 0 repeats without end.
    TimerId performWithDelay(double delayMs, Timers::Callback callback, int iterations = 1);
    void cancelTimer(TimerId id) { m_timers.cancel(id); }

    TransitionId transitionTo(Animatable& target, TransitionSpec spec);
    void cancelTransition(TransitionId id) { m_transitions.cancel(id); }

    /// Runs the call at the next frame, after the frame's transitions.
    void callNextFrame(std::function<void()> call);

    ListenerId addFrameListener(std::function<void(double now)> listener);
    void removeFrameListener(ListenerId id);

    /// Called once per frame step of advance(), e.g. to process pending Qt events.
    void setPump(std::function<void()> pump) { m_pump = std::move(pump); }

    /// Moves the clock forward, firing what falls due on the way.
    void advance(double ms);
    /// Moves the clock to an exact time (no earlier than now): steps of a split advance add up
    /// without rounding drift this way.
    void advanceTo(double time);
    /// Runs one frame now, without moving the clock.
    void frame();

private:
    double m_now = 0;
    double m_nextFrame = FrameInterval;
    EventBus m_events;
    Timers m_timers;
    Transitions m_transitions;
    std::vector<std::function<void()>> m_nextFrameCalls;
    struct FrameListener {
        ListenerId id;
        std::function<void(double)> listener;
        bool removed = false;
    };
    std::vector<FrameListener> m_frameListeners;
    ListenerId m_nextFrameListenerId = 1;
    std::function<void()> m_pump;
    bool m_advancing = false;
};

} // namespace velmora::engine
