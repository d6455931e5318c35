// SPDX-License-Identifier: MIT
#pragma once

#include "engine/runtime/EventBus.h"

#include <functional>

namespace velmora::engine {

class Runtime;

/// Calls a function at every frame of the engine clock while started. Widgets run their motion
/// with it, so nothing moves between frames and tests move it by advancing the clock.
class FrameTicker {
public:
    using Tick = std::function<void(double now)>;

    FrameTicker(Runtime& runtime, Tick tick);
    ~FrameTicker();
    FrameTicker(const FrameTicker&) = delete;
    FrameTicker& operator=(const FrameTicker&) = delete;

    /// Starting a running ticker does nothing; stopping is safe from inside the tick.
    void start();
    void stop();
    bool isRunning() const { return m_listener != 0; }

private:
    Runtime& m_runtime;
    Tick m_tick;
    ListenerId m_listener = 0;
};

} // namespace velmora::engine
