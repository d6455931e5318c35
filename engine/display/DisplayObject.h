// SPDX-License-Identifier: MIT
#pragma once

#include "engine/display/Color.h"
#include "engine/display/Geometry.h"
#include "engine/display/Picture.h"
#include "engine/display/Touch.h"
#include "engine/runtime/Animatable.h"

#include <QRectF>
#include <QTransform>

#include <functional>
#include <memory>
#include <optional>
#include <string>

class QPainter;

namespace velmora::engine {

class Group;

enum class Filter { None, Sepia };

/// An image mask: where the mask picture is white the object shows, where it is black (or outside
/// the picture) the object is hidden. The mask is centred on the object's origin, moved by x/y in
/// the object's own units.
struct Mask {
    std::shared_ptr<const Picture> picture;
    QImage opacity; // the picture's brightness as opacity, made once
    double x = 0;
    double y = 0;
    double xScale = 1;
    double yScale = 1;
};

/// A retained object of the display tree.
///
/// Geometry: x/y place the object's anchor point in its parent's coordinates. The anchor is a pair of
/// fractions of the object's box (0 = left/top, 0.5 = centre, 1 = right/bottom) and defaults to the
/// centre. The object's own coordinates have their origin at the anchor point, so rotation (degrees,
/// clockwise) and scale turn around it. Groups are the exception: their origin is the group's own
/// (0, 0) and their box is whatever their children cover, so anchors do not move them.
///
/// Lifetime: a group owns its children; removeSelf() destroys the object. Anything that must survive
/// the object (touch focus, transitions) watches its lifetime() token.
class DisplayObject : public Animatable {
public:
    using TouchHandler = std::function<bool(const TouchEvent&)>;
    using TapHandler = std::function<bool(const TapEvent&)>;

    DisplayObject() = default;
    ~DisplayObject() override;

    virtual std::string kind() const = 0;
    /// The text shown, for texts; empty for every other kind.
    virtual std::string text() const { return {}; }

    const std::string& id() const { return m_id; }
    void setId(std::string id) { m_id = std::move(id); }

    double x() const { return m_x; }
    double y() const { return m_y; }
    void setX(double x) { m_x = x; }
    void setY(double y) { m_y = y; }
    void setPosition(double x, double y)
    {
        m_x = x;
        m_y = y;
    }
    void translate(double dx, double dy) { setPosition(m_x + dx, m_y + dy); }

    double anchorX() const { return m_anchorX; }
    double anchorY() const { return m_anchorY; }
    void setAnchor(double ax, double ay)
    {
        m_anchorX = ax;
        m_anchorY = ay;
    }

    /// The unscaled size in the object's own units.
    virtual double width() const { return m_width; }
    virtual double height() const { return m_height; }
    virtual void setWidth(double w) { m_width = w; }
    virtual void setHeight(double h) { m_height = h; }
    void setSize(double w, double h)
    {
        setWidth(w);
        setHeight(h);
    }

    double xScale() const { return m_xScale; }
    double yScale() const { return m_yScale; }
    void setScale(double sx, double sy)
    {
        m_xScale = sx;
        m_yScale = sy;
    }
    double rotation() const { return m_rotation; }
    void setRotation(double degrees) { m_rotation = degrees; }
    double alpha() const { return m_alpha; }
    void setAlpha(double a) { m_alpha = a; }
    bool isVisible() const { return m_visible; }
    void setVisible(bool v) { m_visible = v; }
    /// Lets a fully transparent object still receive touches.
    bool isHitTestable() const { return m_hitTestable; }
    void setHitTestable(bool h) { m_hitTestable = h; }

    const Color& fillColor() const { return m_fill; }
    void setFillColor(Color c) { m_fill = c; }
    const Color& strokeColor() const { return m_stroke; }
    void setStrokeColor(Color c) { m_stroke = c; }
    double strokeWidth() const { return m_strokeWidth; }
    void setStrokeWidth(double w) { m_strokeWidth = w; }

    Filter filter() const { return m_filter; }
    void setFilter(Filter f) { m_filter = f; }

    const Mask* mask() const { return m_mask.get(); }
    void setMask(std::shared_ptr<const Picture> picture);
    void clearMask() { m_mask.reset(); }
    double maskX() const { return m_mask ? m_mask->x : 0; }
    double maskY() const { return m_mask ? m_mask->y : 0; }
    void setMaskX(double x);
    void setMaskY(double y);
    void setMaskScale(double sx, double sy);

    Group* parent() const { return m_parent; }
    /// Takes the object out of its parent and destroys it. Does nothing for an object without parent
    /// (the stage's root, or one its creator still owns).
    void removeSelf();

    void setTouchHandler(TouchHandler handler) { m_touchHandler = std::move(handler); }
    const TouchHandler& touchHandler() const { return m_touchHandler; }
    void setTapHandler(TapHandler handler) { m_tapHandler = std::move(handler); }
    const TapHandler& tapHandler() const { return m_tapHandler; }

    /// Maps own coordinates to the parent's.
    QTransform localTransform() const;
    /// Maps own coordinates to content coordinates (through every ancestor).
    QTransform contentTransform() const;
    Point localToContent(Point p) const;
    Point contentToLocal(Point p) const;
    /// Axis-aligned bounds in content coordinates, after every transform.
    virtual Bounds contentBounds() const;

    /// The box in own coordinates: [-anchorX * width, -anchorY * height] by width × height.
    virtual QRectF localBox() const;
    /// Whether a point in own coordinates lies on this object (not its children).
    virtual bool containsLocal(QPointF p) const { return localBox().contains(p); }
    /// Visible and not fully transparent, or marked hit-testable.
    bool takesTouches() const { return m_visible && (m_alpha > 0 || m_hitTestable); }

    /// Paints the object and its children with the painter's current transform as the parent's.
    void render(QPainter& painter) const;

    double animatedValue(Property property) const override;
    void setAnimatedValue(Property property, double value) override;

protected:
    /// Paints the object itself in own coordinates; the painter's opacity already holds the alpha.
    virtual void paint(QPainter& painter) const = 0;
    /// The painter colour of a fill or stroke colour.
    static QColor toQColor(const Color& c);
    /// Sets the painter's brush to the fill colour and its pen to the stroke (none when its width is 0).
    void useFillAndStroke(QPainter& painter) const;

private:
    friend class Group;

    void renderLayered(QPainter& painter) const;

    std::string m_id;
    double m_x = 0;
    double m_y = 0;
    double m_anchorX = 0.5;
    double m_anchorY = 0.5;
    double m_width = 0;
    double m_height = 0;
    double m_xScale = 1;
    double m_yScale = 1;
    double m_rotation = 0;
    double m_alpha = 1;
    bool m_visible = true;
    bool m_hitTestable = false;
    Color m_fill;
    Color m_stroke = Color::transparent();
    double m_strokeWidth = 0;
    Filter m_filter = Filter::None;
    std::unique_ptr<Mask> m_mask;
    Group* m_parent = nullptr;
    TouchHandler m_touchHandler;
    TapHandler m_tapHandler;
};

} // namespace velmora::engine
