// SPDX-License-Identifier: MIT
#pragma once

#include "engine/runtime/Animatable.h"
#include "engine/runtime/Easing.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace velmora::engine {

using TransitionId = std::uint64_t;

/// What a transition does: move some properties of its target to the given values over `time` ms,
/// after `delay` ms, along an easing curve.
struct TransitionSpec {
    std::vector<std::pair<Property, double>> to;
    double time = 500;
    double delay = 0;
    Easing easing = Easing::Linear;
    /// Called once the target holds the end values; not called for a cancelled transition.
    std::function<void()> onComplete;
    /// Called when the transition is cancelled before its end.
    std::function<void()> onCancel;
};

/// Transitions on the engine clock. Several may run on one target, each on its own properties.
class Transitions {
public:
    TransitionId start(double now, Animatable& target, TransitionSpec spec);
    /// Stops a transition where it is; the target keeps its current values.
    void cancel(TransitionId id);
    /// Stops every transition of the target.
    void cancelAll(const Animatable& target);
    void cancelEverything();
    bool isRunning(TransitionId id) const;
    std::size_t runningCount() const;

    /// Moves every transition to `now`; completed ones set their end values, then call back.
    void update(double now);

private:
    struct Entry {
        TransitionId id;
        Animatable* target;
        std::weak_ptr<const void> alive;
        TransitionSpec spec;
        double begin; // start of the movement (after the delay)
        std::vector<double> from;
        bool started = false;
        bool finished = false;
    };
    std::vector<Entry> m_entries;
    TransitionId m_nextId = 1;
};

} // namespace velmora::engine
