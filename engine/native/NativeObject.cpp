// SPDX-License-Identifier: MIT
#include "engine/native/NativeObject.h"

#include "engine/display/DisplayObject.h"
#include "engine/display/Stage.h"
#include "engine/native/NativeLayer.h"

#include <algorithm>
#include <cmath>

namespace velmora::engine {

// Keeps a native object's centre, size, visibility and optional display object, and turns them
// into bounds on the content area. The setters store their values and then call changed(), which
// passes the object to the layer. Removal goes to the layer as well.
NativeObject::NativeObject(NativeLayer& layer)
    : m_layer(layer)
{
}

NativeObject::~NativeObject() = default;

void NativeObject::setPosition(double x, double y)
{
    m_x = x;
    m_y = y;
    changed();
}

void NativeObject::setSize(double width, double height)
{
    m_width = width;
    m_height = height;
    changed();
}

void NativeObject::placeIn(DisplayObject* object)
{
    m_placedIn = ObjectRef<DisplayObject>(object);
    changed();
}

DisplayObject* NativeObject::placedIn() const
{
    return m_placedIn.get();
}

Bounds NativeObject::contentBounds() const
{
    const Point topLeft{m_x - m_width / 2, m_y - m_height / 2};
    const DisplayObject* in = placedIn();
    if (!in)
        return {topLeft.x, topLeft.y, m_width, m_height};
    const Point a = in->localToContent(topLeft);
    const Point b = in->localToContent({topLeft.x + m_width, topLeft.y + m_height});
    // A mirrored object swaps the corners, so min and abs restore the order: a.x = 50 and b.x = 10
    // give x 10 and width 40.
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
}

void NativeObject::setVisible(bool visible)
{
    m_visible = visible;
    changed();
}

bool NativeObject::isShown() const
{
    if (!m_visible || m_removed)
        return false;
    // Tells "never placed" from "placed in an object that is gone": the latter is not shown.
    if (!m_placedIn.isSet())
        return true;
    const DisplayObject* in = placedIn();
    return in && m_layer.stage().isShown(in);
}

void NativeObject::removeSelf()
{
    m_layer.remove(*this);
}

void NativeObject::changed()
{
    m_layer.objectChanged(*this);
}

} // namespace velmora::engine
