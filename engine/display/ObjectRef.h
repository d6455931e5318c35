// SPDX-License-Identifier: MIT
#pragma once

#include "engine/display/DisplayObject.h"

#include <memory>

namespace velmora::engine {

/// A display object remembered by something that does not own it and may outlive it (touch focus, a
/// widget's touched rows, a dialog's parts in a screen's view): get() gives nullptr once the object
/// has been destroyed. The one weak reference to display objects in the code.
template <typename T> class ObjectRef {
public:
    ObjectRef() = default;
    explicit ObjectRef(T* object)
        : m_object(object)
        , m_alive(object ? object->lifetime() : std::weak_ptr<const void>())
    {
    }

    T* get() const { return m_object && !m_alive.expired() ? m_object : nullptr; }
    T* operator->() const { return get(); }
    explicit operator bool() const { return get() != nullptr; }
    /// Whether it was given an object, alive or not.
    bool isSet() const { return m_object != nullptr; }
    void reset() { *this = ObjectRef(); }

private:
    T* m_object = nullptr;
    std::weak_ptr<const void> m_alive;
};

} // namespace velmora::engine
