// SPDX-License-Identifier: MIT
#include "engine/display/DisplayObject.h"

#include "engine/display/Effects.h"
#include "engine/display/Group.h"

#include <QPainter>

#include <algorithm>

namespace velmora::engine {

DisplayObject::~DisplayObject() = default;

// A null picture removes the mask together with its position and scale; a new picture on an
// existing mask keeps both.
void DisplayObject::setMask(std::shared_ptr<const Picture> picture)
{
    if (!picture) {
        m_mask.reset();
        return;
    }
    if (!m_mask)
        m_mask = std::make_unique<Mask>();
    // Must come before the move below, which leaves `picture` null.
    m_mask->opacity = brightnessAsOpacity(picture->pixels);
    m_mask->picture = std::move(picture);
}

// Without a mask the value is dropped, not remembered, so the mask must be set first. The same
// holds for setMaskY() and setMaskScale().
void DisplayObject::setMaskX(double x)
{
    if (m_mask)
        m_mask->x = x;
}

void DisplayObject::setMaskY(double y)
{
    if (m_mask)
        m_mask->y = y;
}

void DisplayObject::setMaskScale(double sx, double sy)
{
    if (m_mask) {
        m_mask->xScale = sx;
        m_mask->yScale = sy;
    }
}

// The object may be destroyed inside this call, so nothing may use it afterwards. Without a
// parent, nothing happens.
void DisplayObject::removeSelf()
{
    if (m_parent)
        m_parent->take(this).reset();
}

// Qt applies the last added step to a point first: scale, then rotation, then translation. With x
// 10 and xScale 2, local 5 lands at 20.
QTransform DisplayObject::localTransform() const
{
    QTransform t;
    t.translate(m_x, m_y);
    if (m_rotation != 0)
        t.rotate(m_rotation);
    if (m_xScale != 1 || m_yScale != 1)
        t.scale(m_xScale, m_yScale);
    return t;
}

QTransform DisplayObject::contentTransform() const
{
    QTransform t = localTransform();
    // Qt multiplies from left to right, so the object's own transform comes first and each
    // ancestor's follows, out to the root.
    for (const DisplayObject* p = m_parent; p; p = p->m_parent)
        t = t * p->localTransform();
    return t;
}

Point DisplayObject::localToContent(Point p) const
{
    const QPointF q = contentTransform().map(QPointF(p.x, p.y));
    return {q.x(), q.y()};
}

Point DisplayObject::contentToLocal(Point p) const
{
    bool invertible = false;
    const QTransform inverse = contentTransform().inverted(&invertible);
    // A scale of 0 flattens the object and has no inverse; the result is then the point 0, 0.
    if (!invertible)
        return {0, 0};
    const QPointF q = inverse.map(QPointF(p.x, p.y));
    return {q.x(), q.y()};
}

// Gives the upright rectangle around the transformed box, so rotation enlarges it: a 100 × 100
// square turned by 45 degrees measures about 141 each way.
Bounds DisplayObject::contentBounds() const
{
    const QRectF r = contentTransform().mapRect(localBox());
    return {r.x(), r.y(), r.width(), r.height()};
}

QRectF DisplayObject::localBox() const
{
    const double w = width(), h = height();
    // The anchor is the local origin: with anchorX 0.5 and width 100, the box runs from -50 to 50.
    return {-m_anchorX * w, -m_anchorY * h, w, h};
}

QColor DisplayObject::toQColor(const Color& c)
{
    auto clamp = [](double v) {
        return std::clamp(v, 0.0, 1.0);
    };
    return QColor::fromRgbF(static_cast<float>(clamp(c.r)), static_cast<float>(clamp(c.g)),
                            static_cast<float>(clamp(c.b)), static_cast<float>(clamp(c.a)));
}

void DisplayObject::useFillAndStroke(QPainter& painter) const
{
    painter.setBrush(m_fill.isTransparent() ? QBrush(Qt::NoBrush) : QBrush(toQColor(m_fill)));
    if (m_strokeWidth > 0 && !m_stroke.isTransparent())
        painter.setPen(QPen(toQColor(m_stroke), m_strokeWidth));
    else
        painter.setPen(Qt::NoPen);
}

void DisplayObject::render(QPainter& painter) const
{
    if (!m_visible || m_alpha <= 0)
        return;
    if (m_filter != Filter::None || m_mask) {
        renderLayered(painter);
        return;
    }
    painter.save();
    painter.setTransform(localTransform(), true);
    // Opacity multiplies down the tree: alpha 0.5 under a painter already at 0.5 draws at 0.25.
    // Alpha above 1 counts as 1.
    painter.setOpacity(painter.opacity() * std::min(1.0, m_alpha));
    paint(painter);
    painter.restore();
}

// A filter or a mask works on the finished pixels of the object and its children: paint them into a
// layer in device pixels, change the layer, then draw it with the object's opacity.
void DisplayObject::renderLayered(QPainter& painter) const
{
    const QTransform world = localTransform() * painter.worldTransform();
    // Half the stroke falls outside the box; the extra unit leaves room for smoothed edges. A
    // stroke of 4 gives a margin of 5.
    const double margin = m_strokeWidth + 1;
    const QRectF box = localBox().adjusted(-margin, -margin, margin, margin);
    // Cutting to the device bounds limits the layer's size however large the object is scaled, and
    // an empty result means nothing would show.
    const QRect deviceRect = world.mapRect(box).toAlignedRect() &
                             QRect(0, 0, painter.device()->width(), painter.device()->height());
    if (deviceRect.isEmpty())
        return;

    QImage layer(deviceRect.size(), QImage::Format_ARGB32_Premultiplied);
    layer.fill(Qt::transparent);
    // Converts dots per inch to dots per metre, 96 becoming 3779, so that text sized in points
    // comes out the same in the layer as on the device.
    layer.setDotsPerMeterX(painter.device()->logicalDpiX() * 10000 / 254);
    layer.setDotsPerMeterY(painter.device()->logicalDpiY() * 10000 / 254);
    // Moves the rectangle's corner to the layer's pixel 0, 0: with the corner at 30, 40, device
    // point 35, 42 becomes 5, 2.
    const QTransform layerWorld = world * QTransform::fromTranslate(-deviceRect.x(), -deviceRect.y());
    {
        // The inner scope ends this painter before the filter and mask change the pixels. It
        // starts at full opacity; the object's own is applied once, when the layer is drawn.
        QPainter lp(&layer);
        lp.setRenderHints(painter.renderHints());
        lp.setTransform(layerWorld);
        paint(lp);
    }
    if (m_filter == Filter::Sepia)
        applySepia(layer);
    if (m_mask && m_mask->picture)
        applyMask(layer, layerWorld, *m_mask);

    painter.save();
    // The layer is already in device pixels, so leaving the transform on would apply it twice.
    painter.resetTransform();
    painter.setOpacity(painter.opacity() * std::min(1.0, m_alpha));
    painter.drawImage(deviceRect.topLeft(), layer);
    painter.restore();
}

double DisplayObject::animatedValue(Property property) const
{
    switch (property) {
    case Property::X:
        return m_x;
    case Property::Y:
        return m_y;
    case Property::Alpha:
        return m_alpha;
    case Property::XScale:
        return m_xScale;
    case Property::YScale:
        return m_yScale;
    case Property::Rotation:
        return m_rotation;
    case Property::Width:
        // Width and height go through the virtual functions, since a class such as Container keeps
        // its own box size.
        return width();
    case Property::Height:
        return height();
    case Property::MaskX:
        return maskX();
    case Property::MaskY:
        return maskY();
    }
    return 0;
}

// The counterpart of animatedValue(): a property must be read and written in the same units. Mask
// positions have no effect while there is no mask.
void DisplayObject::setAnimatedValue(Property property, double value)
{
    switch (property) {
    case Property::X:
        m_x = value;
        break;
    case Property::Y:
        m_y = value;
        break;
    case Property::Alpha:
        m_alpha = value;
        break;
    case Property::XScale:
        m_xScale = value;
        break;
    case Property::YScale:
        m_yScale = value;
        break;
    case Property::Rotation:
        m_rotation = value;
        break;
    case Property::Width:
        setWidth(value);
        break;
    case Property::Height:
        setHeight(value);
        break;
    case Property::MaskX:
        setMaskX(value);
        break;
    case Property::MaskY:
        setMaskY(value);
        break;
    }
}

} // namespace velmora::engine
