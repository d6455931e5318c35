// SPDX-License-Identifier: MIT
#pragma once

#include "engine/display/DisplayObject.h"

namespace velmora::engine {

/// A filled (white by default) rectangle with an optional stroke.
class Rect : public DisplayObject {
public:
    Rect(double width, double height) { setSize(width, height); }

    std::string kind() const override { return "rect"; }

protected:
    void paint(QPainter& painter) const override;
};

} // namespace velmora::engine
