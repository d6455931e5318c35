// SPDX-License-Identifier: MIT
#pragma once

#include "engine/native/NativeObject.h"

#include <memory>
#include <utility>

namespace velmora::engine {

/// Owns a native object for the piece of the interface that made it: when the handle goes, the
/// object stops reporting to its listener and leaves its layer. The handle reads as empty once the
/// object is removed by other means (its layer went, or it was removed with its display object).
template <class T> class NativeHandle {
public:
    NativeHandle() = default;
    explicit NativeHandle(T& object)
        : m_object(&object)
        , m_alive(object.lifetime())
    {
    }
    ~NativeHandle() { reset(); }

    NativeHandle(NativeHandle&& other) noexcept
        : m_object(std::exchange(other.m_object, nullptr))
        , m_alive(std::move(other.m_alive))
    {
    }
    NativeHandle& operator=(NativeHandle&& other) noexcept
    {
        if (this != &other) {
            reset();
            m_object = std::exchange(other.m_object, nullptr);
            m_alive = std::move(other.m_alive);
        }
        return *this;
    }
    NativeHandle(const NativeHandle&) = delete;
    NativeHandle& operator=(const NativeHandle&) = delete;

    T* get() const { return m_object && !m_alive.expired() && !m_object->isRemoved() ? m_object : nullptr; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }

    /// Removes the object now, silently: its listener is dropped first, so losing the keyboard
    /// focus on the way out reports nothing to an owner that is going.
    void reset()
    {
        if (T* object = get()) {
            object->setListener({});
            object->removeSelf();
        }
        m_object = nullptr;
        m_alive.reset();
    }

private:
    T* m_object = nullptr;
    std::weak_ptr<const void> m_alive;
};

} // namespace velmora::engine
