// SPDX-License-Identifier: MIT
#include "engine/runtime/Transitions.h"

#include <algorithm>

namespace velmora::engine {

// Moves properties of animatable targets from their current values to given ones as the clock
// advances. start() only queues an entry, and update() does the moving, calls onComplete and
// erases finished entries. Each entry holds a weak reference to its target's lifetime, so a
// transition whose target is gone ends without touching it or calling back.
TransitionId Transitions::start(double now, Animatable& target, TransitionSpec spec)
{
    const TransitionId id = m_nextId++;
    const double begin = now + std::max(0.0, spec.delay);
    m_entries.push_back(Entry{id, &target, target.lifetime(), std::move(spec), begin, {}});
    return id;
}

void Transitions::cancel(TransitionId id)
{
    for (auto& e : m_entries) {
        if (e.id == id && !e.finished) {
            e.finished = true;
            if (e.spec.onCancel && !e.alive.expired())
                e.spec.onCancel();
            return;
        }
    }
}

void Transitions::cancelAll(const Animatable& target)
{
    for (auto& e : m_entries)
        if (e.target == &target && !e.finished)
            cancel(e.id);
}

// Unlike cancel(), this drops the entries without calling any onCancel.
void Transitions::cancelEverything()
{
    for (auto& e : m_entries)
        e.finished = true;
    m_entries.clear();
}

bool Transitions::isRunning(TransitionId id) const
{
    return std::any_of(m_entries.begin(), m_entries.end(),
                       [&](const Entry& e) { return e.id == id && !e.finished && !e.alive.expired(); });
}

std::size_t Transitions::runningCount() const
{
    return static_cast<std::size_t>(std::count_if(m_entries.begin(), m_entries.end(), [](const Entry& e) {
        return !e.finished && !e.alive.expired();
    }));
}

void Transitions::update(double now)
{
    // Callbacks may start or cancel transitions: walk by id over a snapshot of the current ones.
    std::vector<TransitionId> ids;
    ids.reserve(m_entries.size());
    for (const auto& e : m_entries)
        ids.push_back(e.id);

    // A transition started by a callback is not in the snapshot, so it first moves at the next
    // update.
    for (TransitionId id : ids) {
        auto it =
            std::find_if(m_entries.begin(), m_entries.end(), [&](const Entry& e) { return e.id == id; });
        if (it == m_entries.end() || it->finished)
            continue;
        if (it->alive.expired()) {
            it->finished = true;
            continue;
        }
        if (now < it->begin)
            continue;
        // Start values are read at the first update after the delay, not in start(), so changes
        // made to the target during the delay are kept.
        if (!it->started) {
            it->started = true;
            it->from.clear();
            for (const auto& [property, target] : it->spec.to)
                it->from.push_back(it->target->animatedValue(property));
        }
        // A time of zero or less completes at once and avoids the division. With 500 ms, an update
        // 250 ms after begin gives 0.5, so a linear move from 10 to 30 sets 20.
        const double progress = it->spec.time <= 0 ? 1.0 : std::min(1.0, (now - it->begin) / it->spec.time);
        const double eased = progress >= 1.0 ? 1.0 : ease(it->spec.easing, progress);
        for (std::size_t i = 0; i < it->spec.to.size(); ++i) {
            const auto& [property, target] = it->spec.to[i];
            it->target->setAnimatedValue(property, it->from[i] + (target - it->from[i]) * eased);
        }
        if (progress >= 1.0) {
            it->finished = true;
            // Moved out of the entry first, because the callback may start transitions and so move
            // the entries; `it` is not used after the call.
            auto onComplete = std::move(it->spec.onComplete);
            if (onComplete)
                onComplete();
        }
    }
    std::erase_if(m_entries, [](const Entry& e) { return e.finished; });
}

} // namespace velmora::engine
