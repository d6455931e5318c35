// SPDX-License-Identifier: MIT
#include "engine/runtime/Timers.h"

#include <algorithm>

namespace velmora::engine {

// Keeps timers in one unsorted list and fires them in order of due time. start() appends an entry
// and cancel() only marks one; fireDue() runs what is due and erases the marked entries at its
// end, so cancelling from a callback never shifts the list.
TimerId Timers::start(double now, double delayMs, Callback callback, int iterations)
{
    const TimerId id = m_nextId++;
    m_entries.push_back(Entry{id, now + std::max(0.0, delayMs), std::max(0.0, delayMs),
                              std::max(0, iterations), std::move(callback)});
    return id;
}

void Timers::cancel(TimerId id)
{
    if (Entry* e = findActive(id))
        e->cancelled = true;
}

bool Timers::isActive(TimerId id) const
{
    return std::any_of(m_entries.begin(), m_entries.end(),
                       [&](const Entry& e) { return e.id == id && !e.cancelled; });
}

std::size_t Timers::activeCount() const
{
    return static_cast<std::size_t>(
        std::count_if(m_entries.begin(), m_entries.end(), [](const Entry& e) { return !e.cancelled; }));
}

std::optional<double> Timers::nextDue() const
{
    std::optional<double> due;
    for (const auto& e : m_entries)
        if (!e.cancelled && (!due || e.due < *due))
            due = e.due;
    return due;
}

void Timers::fireDue(double now, const std::function<void(double)>& setClock)
{
    // The list is searched afresh for each firing because a callback may start or cancel timers;
    // one started with a due time not past `now` still fires in this call.
    for (;;) {
        // The earliest due timer; ties go to the one started first (lower id).
        Entry* next = nullptr;
        for (auto& e : m_entries) {
            if (e.cancelled || e.due > now)
                continue;
            if (!next || e.due < next->due || (e.due == next->due && e.id < next->id))
                next = &e;
        }
        if (!next)
            break;
        // A repeat counts from this due time, not from `now`, so a long step loses no firing: a
        // 100 ms timer stepped straight to 350 fires at 100, 200 and 300.
        const double due = next->due;
        // Copied because the callback may start a timer, which can move the entries in memory;
        // `next` must not be used after the call.
        Callback callback = next->callback;
        if (next->remaining == 1) {
            next->cancelled = true;
        } else {
            if (next->remaining > 1)
                --next->remaining;
            // A zero delay repeating timer would never let time move on: fire it once per step.
            next->due = due + std::max(next->delay, 1e-3);
        }
        setClock(due);
        callback();
    }
    std::erase_if(m_entries, [](const Entry& e) { return e.cancelled; });
}

Timers::Entry* Timers::findActive(TimerId id)
{
    for (auto& e : m_entries)
        if (e.id == id && !e.cancelled)
            return &e;
    return nullptr;
}

} // namespace velmora::engine
