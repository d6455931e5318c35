// SPDX-License-Identifier: MIT
#pragma once

#include "engine/runtime/Record.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace velmora::engine {

/// An event on the global bus: a name and a record of named fields.
struct Event {
    std::string name;
    Record fields;
};

using ListenerId = std::uint64_t;

/// The global event bus. Dispatch is synchronous: every listener of the name runs, in the order the
/// listeners were added, before dispatch() returns. A listener added during a dispatch is first
/// called by the next dispatch; a listener removed during a dispatch is not called afterwards, not
/// even by the dispatch in progress.
class EventBus {
public:
    using Listener = std::function<void(const Event&)>;

    ListenerId addListener(std::string name, Listener listener);
    /// Removes a listener; an unknown id is ignored.
    void removeListener(ListenerId id);
    void dispatch(const Event& event);
    void dispatch(std::string name, Record fields = {});

    std::size_t listenerCount(const std::string& name) const;

private:
    struct Entry {
        ListenerId id;
        std::string name;
        Listener listener;
        bool removed = false;
    };
    std::vector<Entry> m_entries;
    ListenerId m_nextId = 1;
    int m_dispatchDepth = 0;

    void compact();
};

/// Removes its listener when it goes out of scope: screens hold these for their event listeners.
class Subscription {
public:
    Subscription() = default;
    Subscription(EventBus& bus, std::string name, EventBus::Listener listener);
    Subscription(Subscription&& other) noexcept;
    Subscription& operator=(Subscription&& other) noexcept;
    Subscription(const Subscription&) = delete;
    Subscription& operator=(const Subscription&) = delete;
    ~Subscription();

    void reset();
    bool isActive() const { return m_bus != nullptr; }

private:
    EventBus* m_bus = nullptr;
    ListenerId m_id = 0;
};

} // namespace velmora::engine
