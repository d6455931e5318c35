// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

namespace velmora::engine {

using TimerId = std::uint64_t;

/// Timers on the engine clock. A timer fires `delay` ms after it was started, then again every
/// `delay` ms for as many iterations as asked (0 means without end). Timers due at the same time fire
/// in the order they were started.
class Timers {
public:
    using Callback = std::function<void()>;
    static constexpr int Forever = 0;

    TimerId start(double now, double delayMs, Callback callback, int iterations = 1);
    /// Cancels a timer; a fired-out or unknown id is ignored. Safe from inside any timer callback.
    void cancel(TimerId id);
    bool isActive(TimerId id) const;
    std::size_t activeCount() const;

    /// The earliest due time, if any timer is active.
    std::optional<double> nextDue() const;
    /// Fires, in order, every timer due at or before `now`; calls setClock(due) before each callback so the
    /// clock can read the timer's own due time while it runs.
    void fireDue(double now, const std::function<void(double)>& setClock);

private:
    struct Entry {
        TimerId id;
        double due;
        double delay;
        int remaining; // 0: without end
        Callback callback;
        bool cancelled = false;
    };
    std::vector<Entry> m_entries;
    TimerId m_nextId = 1;

    Entry* findActive(TimerId id);
};

} // namespace velmora::engine
