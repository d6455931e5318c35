// SPDX-License-Identifier: MIT
#pragma once

#include "engine/display/DisplayObject.h"

#include <memory>

namespace velmora::engine {

/// A display object that may be destroyed while it is remembered: get() gives nullptr then.
class ObjectRef {
public:
    ObjectRef() = default;
    explicit ObjectRef(DisplayObject* object);

    DisplayObject* get() const { return m_object && !m_alive.expired() ? m_object : nullptr; }
    void reset() { *this = ObjectRef(); }

private:
    DisplayObject* m_object = nullptr;
    std::weak_ptr<const void> m_alive;
};

/// Sends one touch phase to an object's own handler, if it still exists and has one.
bool sendTouch(const ObjectRef& object, TouchEvent event);

} // namespace velmora::engine
