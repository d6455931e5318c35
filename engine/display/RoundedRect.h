// SPDX-License-Identifier: MIT
#pragma once

#include "engine/display/DisplayObject.h"

namespace velmora::engine {

/// A rectangle with rounded corners of the given radius.
class RoundedRect : public DisplayObject {
public:
    RoundedRect(double width, double height, double cornerRadius)
        : m_radius(cornerRadius)
    {
        setSize(width, height);
    }

    std::string kind() const override { return "roundedRect"; }
    double cornerRadius() const { return m_radius; }
    void setCornerRadius(double r) { m_radius = r; }

protected:
    void paint(QPainter& painter) const override;

private:
    double m_radius;
};

} // namespace velmora::engine
