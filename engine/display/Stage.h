// SPDX-License-Identifier: MIT
#pragma once

#include "engine/display/Color.h"
#include "engine/display/FontRegistry.h"
#include "engine/display/Geometry.h"
#include "engine/display/Group.h"
#include "engine/display/ImageLoader.h"
#include "engine/display/ObjectRef.h"
#include "engine/display/Touch.h"

#include <QImage>

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class QTransform;

namespace velmora::engine {

class Runtime;

/// The root of the display tree and the screen it is shown on.
///
/// The content area is 320 × 480 units, scaled uniformly to fit the window (letter-box). When the
/// window's shape differs, the visible area is larger than the content area on one axis: its left/top
/// corner lies at screenOrigin (0 or negative) and it is actualContentWidth × actualContentHeight
/// units, centred on the content area.
///
/// Touches arrive in content coordinates. Each phase goes to the objects under the point, top-most
/// first, until a handler consumes it (returns true); a touch with focus goes to the focused object
/// only. Invisible and removed objects get nothing; fully transparent ones only when hit-testable;
/// containers clip touches to their box.
class Stage {
public:
    static constexpr double ContentWidth = 320;
    static constexpr double ContentHeight = 480;
    /// setFocus() with this id focuses every touch on the object until the focus is released.
    static constexpr int AnyTouch = -1;
    /// A touch yields a tap when it ends within this distance of where it began, in content units...
    static constexpr double TapMaxDistance = 10;
    /// ...and within this many milliseconds of the engine clock.
    static constexpr double TapMaxDuration = 500;

    explicit Stage(Runtime& runtime, int windowWidth = 320, int windowHeight = 480);
    ~Stage();
    Stage(const Stage&) = delete;
    Stage& operator=(const Stage&) = delete;

    Runtime& runtime() const { return m_runtime; }
    /// The top of the tree. Scenes are children of it; an overlay above them is simply a later child.
    Group& root() { return *m_root; }
    const Group& root() const { return *m_root; }
    ImageLoader& images() { return m_images; }
    FontRegistry& fonts() { return m_fonts; }
    const FontRegistry& fonts() const { return m_fonts; }

    /// A resize changes how the content maps to the window, never the picture variant: that follows
    /// the device's content scale (images().setContentScale), which a resize leaves as it is.
    void setWindowSize(int width, int height);
    int windowWidth() const { return m_windowWidth; }
    int windowHeight() const { return m_windowHeight; }
    /// Window pixels per content unit.
    double contentScale() const { return m_scale; }
    double screenOriginX() const { return m_originX; }
    double screenOriginY() const { return m_originY; }
    double actualContentWidth() const { return ContentWidth - 2 * m_originX; }
    double actualContentHeight() const { return ContentHeight - 2 * m_originY; }
    Bounds visibleArea() const { return {m_originX, m_originY, actualContentWidth(), actualContentHeight()}; }
    /// A point of the window (pixels) in content coordinates.
    Point windowToContent(double px, double py) const;

    const Color& backgroundColor() const { return m_background; }
    void setBackgroundColor(Color c) { m_background = c; }

    /// Paints the visible area into the image, at the scale that fits it into the image's width
    /// and height.
    void render(QImage& image) const;
    /// The visible area painted at a scale (pixels per content unit; 0: the content scale).
    QImage renderToImage(double scale = 0) const;
    /// Writes renderToImage(scale) as PNG; false with a message in `error` on failure.
    bool savePng(const std::string& path, double scale = 0, std::string* error = nullptr) const;

    void touch(TouchPhase phase, double x, double y, int touchId = 0);
    /// Sends the following phases of the touch to the object only; nullptr releases the focus
    /// (of that touch, or with AnyTouch of every touch). The focus of a touch ends with the touch.
    void setFocus(DisplayObject* object, int touchId = AnyTouch);
    DisplayObject* focus(int touchId) const;

    /// The objects under a point that take touches, top-most first; a group follows its children.
    std::vector<DisplayObject*> objectsAt(double x, double y) const;

    struct VisibleObject {
        DisplayObject* object;
        std::string id;
        std::string kind;
        std::string text;
        Bounds bounds;        // content bounds
        Bounds visibleBounds; // the part not clipped by containers nor outside the visible area
    };
    /// Every object a viewer could see (shown, not fully transparent, not clipped away), in
    /// painting order.
    std::vector<VisibleObject> visibleObjects() const;
    /// The first visible object with that id, or showing exactly that text.
    std::optional<VisibleObject> findVisible(const std::string& id, const std::string& text = {}) const;

    /// Whether an object hangs from this stage's root with it and every ancestor visible.
    bool isShown(const DisplayObject* object) const;

private:
    struct ActiveTouch {
        double xStart;
        double yStart;
        double startTime;
        std::vector<ObjectRef<DisplayObject>>
            beganOn; // objects with a tap handler under the touch when it began
    };

    void updateMetrics();
    bool deliver(DisplayObject* object, const TouchEvent& event);
    void deliverTap(const ActiveTouch& touch, double x, double y);

    Runtime& m_runtime;
    ImageLoader m_images;
    FontRegistry m_fonts;
    std::unique_ptr<Group> m_root;
    int m_windowWidth = 320;
    int m_windowHeight = 480;
    double m_scale = 1;
    double m_originX = 0;
    double m_originY = 0;
    Color m_background{1, 1, 1, 1};
    std::map<int, ActiveTouch> m_touches;
    std::map<int, ObjectRef<DisplayObject>> m_focus;
    ObjectRef<DisplayObject> m_focusAll;
};

} // namespace velmora::engine
