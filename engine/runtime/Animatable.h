// SPDX-License-Identifier: MIT
#pragma once

#include "engine/runtime/Lifetime.h"

#include <memory>

namespace velmora::engine {

/// The numeric properties a transition can move.
/// MaskX and MaskY move an object's image mask (a progress bar slides its fill's mask).
enum class Property { X, Y, Alpha, XScale, YScale, Rotation, Width, Height, MaskX, MaskY };

/// Anything a transition can move: display objects, and whatever else offers these properties.
/// A transition whose target has been destroyed stops silently (it watches the lifetime token).
class Animatable {
public:
    Animatable() = default;
    Animatable(const Animatable&) = delete;
    Animatable& operator=(const Animatable&) = delete;
    virtual ~Animatable() = default;

    virtual double animatedValue(Property property) const = 0;
    virtual void setAnimatedValue(Property property, double value) = 0;

    std::weak_ptr<const void> lifetime() const { return m_lifetime.token(); }

private:
    Lifetime m_lifetime;
};

} // namespace velmora::engine
