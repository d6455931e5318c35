// SPDX-License-Identifier: MIT
#include "engine/runtime/EventBus.h"

#include <algorithm>

namespace velmora::engine {

// Keeps listeners in one vector in the order they were added and calls those whose name matches an
// event. Removal only marks an entry; compact() erases marked entries once no dispatch is running,
// so the indexes of a running dispatch stay valid. Subscription ties one entry to a scope and
// keeps a plain pointer, so the bus must outlive it.
ListenerId EventBus::addListener(std::string name, Listener listener)
{
    const ListenerId id = m_nextId++;
    m_entries.push_back(Entry{id, std::move(name), std::move(listener)});
    return id;
}

void EventBus::removeListener(ListenerId id)
{
    for (auto& entry : m_entries) {
        if (entry.id == id)
            entry.removed = true;
    }
    if (m_dispatchDepth == 0)
        compact();
}

void EventBus::dispatch(const Event& event)
{
    // Only listeners present when the dispatch starts take part; entries may be appended (and the
    // vector reallocated) by a listener, so walk by index and copy the callable before calling it.
    const std::size_t count = m_entries.size();
    // Counts nesting, since a listener may dispatch again; only the outermost dispatch compacts,
    // as the outer loops still walk the vector.
    ++m_dispatchDepth;
    for (std::size_t i = 0; i < count; ++i) {
        if (m_entries[i].removed || m_entries[i].name != event.name)
            continue;
        Listener listener = m_entries[i].listener;
        listener(event);
    }
    if (--m_dispatchDepth == 0)
        compact();
}

void EventBus::dispatch(std::string name, Record fields)
{
    dispatch(Event{std::move(name), std::move(fields)});
}

std::size_t EventBus::listenerCount(const std::string& name) const
{
    return static_cast<std::size_t>(std::count_if(
        m_entries.begin(), m_entries.end(), [&](const Entry& e) { return !e.removed && e.name == name; }));
}

void EventBus::compact()
{
    std::erase_if(m_entries, [](const Entry& e) { return e.removed; });
}

Subscription::Subscription(EventBus& bus, std::string name, EventBus::Listener listener)
    : m_bus(&bus)
    , m_id(bus.addListener(std::move(name), std::move(listener)))
{
}

Subscription::Subscription(Subscription&& other) noexcept
    : m_bus(std::exchange(other.m_bus, nullptr))
    , m_id(std::exchange(other.m_id, 0))
{
}

Subscription& Subscription::operator=(Subscription&& other) noexcept
{
    if (this != &other) {
        // Drops the listener held so far before taking over the other's id, which would otherwise
        // overwrite the only handle to it.
        reset();
        m_bus = std::exchange(other.m_bus, nullptr);
        m_id = std::exchange(other.m_id, 0);
    }
    return *this;
}

Subscription::~Subscription()
{
    reset();
}

void Subscription::reset()
{
    // Clearing the pointer makes a second reset, or the destructor after a move, do nothing.
    if (m_bus)
        m_bus->removeListener(m_id);
    m_bus = nullptr;
    m_id = 0;
}

} // namespace velmora::engine
