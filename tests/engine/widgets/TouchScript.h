// SPDX-License-Identifier: MIT
#pragma once

#include "engine/display/Stage.h"
#include "engine/runtime/Runtime.h"

namespace velmora::engine::testing {

/// A finger on the stage: presses, moves in even steps with the engine clock running between
/// them, rests, lifts.
struct Finger {
    Stage& stage;
    Runtime& runtime;
    double x = 0;
    double y = 0;
    int id = 0;

    void press(double px, double py)
    {
        x = px;
        y = py;
        stage.touch(TouchPhase::Began, x, y, id);
    }
    /// Moves by (dx, dy) in `steps` moves, `msPerStep` apart on the clock.
    void move(double dx, double dy, int steps = 10, double msPerStep = Runtime::FrameInterval)
    {
        const double sx = dx / steps, sy = dy / steps;
        for (int i = 0; i < steps; ++i) {
            runtime.advance(msPerStep);
            x += sx;
            y += sy;
            stage.touch(TouchPhase::Moved, x, y, id);
        }
    }
    void rest(double ms) { runtime.advance(ms); }
    void lift() { stage.touch(TouchPhase::Ended, x, y, id); }
    void cancel() { stage.touch(TouchPhase::Cancelled, x, y, id); }
};

} // namespace velmora::engine::testing
