// SPDX-License-Identifier: MIT
#include "engine/display/Stage.h"

#include "engine/runtime/Runtime.h"

#include <QPainter>
#include <QString>

#include <algorithm>
#include <cmath>

namespace velmora::engine {

namespace {
// Fits a fixed content area into the window, paints the object tree into images, and finds the
// objects under a point or in view. setWindowSize() derives the scale and origin that the painting
// and coordinate methods share. touch() sends a phase to the focused object or else to the objects
// collectHits() finds, and an ended touch goes on to deliverTap(). Handlers can change the tree,
// so targets wait as ObjectRef and must pass isShown() before they are called.
const Group* asGroup(const DisplayObject& object)
{
    return dynamic_cast<const Group*>(&object);
}

Bounds toBounds(const QRectF& r)
{
    return {r.x(), r.y(), r.width(), r.height()};
}

// Collects, top-most first, the objects under a content point; a group comes after its children.
// Returns whether anything in the subtree was hit.
bool collectHits(const DisplayObject& object, const QTransform& parentToContent, QPointF point,
                 std::vector<DisplayObject*>& hits)
{
    if (!object.takesTouches())
        return false;
    // Qt maps points as row vectors, so the object's own transform stands on the left and is
    // applied before the parent's.
    const QTransform toContent = object.localTransform() * parentToContent;
    bool invertible = false;
    const QTransform toLocal = toContent.inverted(&invertible);
    // A transform without an inverse, such as a zero scale, flattens the whole subtree, so nothing
    // in it can be hit.
    if (!invertible)
        return false;
    const QPointF local = toLocal.map(point);
    bool hit = false;
    if (const Group* group = asGroup(object)) {
        if (group->clipsChildren() && !group->localBox().contains(local))
            return false;
        // Later children lie on top, hence the backward walk. The recursive call stands before ||
        // so that one child's hit doesn't keep its siblings from being collected.
        for (std::size_t i = group->numChildren(); i-- > 0;)
            hit = collectHits(*group->child(i), toContent, point, hits) || hit;
    }
    hit = hit || object.containsLocal(local);
    if (hit)
        hits.push_back(const_cast<DisplayObject*>(&object));
    return hit;
}

// Parents are listed before their children, in painting order. Alpha multiplies on the way down
// (0.5 inside 0.5 gives 0.25), so a hidden or fully transparent object ends its whole branch.
void collectVisible(const DisplayObject& object, const QTransform& parentToContent, double parentAlpha,
                    const Bounds& clip, std::vector<Stage::VisibleObject>& out)
{
    const double alpha = parentAlpha * object.alpha();
    if (!object.isVisible() || alpha <= 0)
        return;
    const QTransform toContent = object.localTransform() * parentToContent;
    const Group* group = asGroup(object);
    // Children of a group that doesn't clip may reach beyond its box, so the box alone would be
    // too small. For the rest, mapRect() gives the upright rectangle around the box, even when it
    // is rotated.
    const Bounds bounds = group && !group->clipsChildren() ? object.contentBounds()
                                                           : toBounds(toContent.mapRect(object.localBox()));
    if (bounds.intersects(clip))
        out.push_back({const_cast<DisplayObject*>(&object), object.id(), object.kind(), object.text(), bounds,
                       bounds.intersected(clip)});
    // Children are visited even when the group itself missed the clip, since they may lie outside
    // its bounds.
    if (group) {
        const Bounds childClip = group->clipsChildren() ? clip.intersected(bounds) : clip;
        for (std::size_t i = 0; i < group->numChildren(); ++i)
            collectVisible(*group->child(i), toContent, alpha, childClip, out);
    }
}
} // namespace

Stage::Stage(Runtime& runtime, int windowWidth, int windowHeight)
    : m_runtime(runtime)
    , m_root(std::make_unique<Group>())
{
    m_root->setId("stage");
    setWindowSize(windowWidth, windowHeight);
    // Pictures start in the variant of the first window; the device's own scale, once set, holds.
    m_images.setContentScale(m_scale);
}

Stage::~Stage() = default;

void Stage::setWindowSize(int width, int height)
{
    // At least one pixel a side keeps the scale above zero; updateMetrics() and windowToContent()
    // divide by it.
    m_windowWidth = std::max(1, width);
    m_windowHeight = std::max(1, height);
    updateMetrics();
}

void Stage::updateMetrics()
{
    // The tighter axis sets the scale and the other gets a negative origin. A 640 × 1136 window
    // gives scale 2, originX 0 and originY -(568 - 480) / 2 = -44, so 568 units are visible in
    // height.
    m_scale = std::min(m_windowWidth / ContentWidth, m_windowHeight / ContentHeight);
    m_originX = -(m_windowWidth / m_scale - ContentWidth) / 2;
    m_originY = -(m_windowHeight / m_scale - ContentHeight) / 2;
}

Point Stage::windowToContent(double px, double py) const
{
    return {m_originX + px / m_scale, m_originY + py / m_scale};
}

void Stage::render(QImage& image) const
{
    if (image.isNull())
        return;
    // Taken from the image, not from m_scale, so one tree can be painted at any size.
    const double scale =
        std::min(image.width() / actualContentWidth(), image.height() / actualContentHeight());
    // Texts are laid out on a 72 dpi reference; the target says the same, so glyphs match.
    image.setDotsPerMeterX(2835);
    image.setDotsPerMeterY(2835);
    QPainter painter(&image);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform |
                           QPainter::TextAntialiasing);
    painter.fillRect(image.rect(),
                     QColor::fromRgbF(static_cast<float>(m_background.r), static_cast<float>(m_background.g),
                                      static_cast<float>(m_background.b),
                                      static_cast<float>(m_background.a)));
    // Painter transforms apply to points in reverse order of the calls: the visible corner first
    // moves to 0, 0 and is then scaled.
    painter.scale(scale, scale);
    painter.translate(-m_originX, -m_originY);
    m_root->render(painter);
}

QImage Stage::renderToImage(double scale) const
{
    if (scale <= 0)
        scale = m_scale;
    QImage image(static_cast<int>(std::lround(actualContentWidth() * scale)),
                 static_cast<int>(std::lround(actualContentHeight() * scale)),
                 QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds undefined pixels, and a translucent background would blend with them.
    image.fill(Qt::transparent);
    render(image);
    return image;
}

bool Stage::savePng(const std::string& path, double scale, std::string* error) const
{
    const QImage image = renderToImage(scale);
    if (image.isNull() || !image.save(QString::fromStdString(path), "PNG")) {
        if (error)
            *error = "cannot write the screenshot " + path;
        return false;
    }
    return true;
}

std::vector<DisplayObject*> Stage::objectsAt(double x, double y) const
{
    std::vector<DisplayObject*> hits;
    collectHits(*m_root, QTransform(), QPointF(x, y), hits);
    return hits;
}

std::vector<Stage::VisibleObject> Stage::visibleObjects() const
{
    std::vector<VisibleObject> out;
    collectVisible(*m_root, QTransform(), 1, visibleArea(), out);
    return out;
}

std::optional<Stage::VisibleObject> Stage::findVisible(const std::string& id, const std::string& text) const
{
    // Either match is enough, and empty arguments match nothing. Among several matches the one
    // painted first wins.
    for (VisibleObject& v : visibleObjects())
        if ((!id.empty() && v.id == id) || (!text.empty() && v.text == text))
            return std::move(v);
    return std::nullopt;
}

bool Stage::isShown(const DisplayObject* object) const
{
    // The walk must reach the root: a detached subtree runs out of parents and counts as not
    // shown.
    for (const DisplayObject* o = object; o; o = o->parent()) {
        if (!o->isVisible())
            return false;
        if (o == m_root.get())
            return true;
    }
    return false;
}

void Stage::setFocus(DisplayObject* object, int touchId)
{
    // Releasing with AnyTouch also drops the focus of single touches, while setting it leaves them
    // in place, and focus() prefers them.
    if (touchId == AnyTouch) {
        m_focusAll = ObjectRef<DisplayObject>(object);
        if (!object)
            m_focus.clear();
        return;
    }
    if (object)
        m_focus[touchId] = ObjectRef<DisplayObject>(object);
    else
        m_focus.erase(touchId);
}

DisplayObject* Stage::focus(int touchId) const
{
    // An entry whose reference yields null falls through to the focus for all touches.
    if (auto it = m_focus.find(touchId); it != m_focus.end())
        if (DisplayObject* o = it->second.get())
            return o;
    return m_focusAll.get();
}

bool Stage::deliver(DisplayObject* object, const TouchEvent& event)
{
    if (!object || !isShown(object) || !object->touchHandler())
        return false;
    // A copy: the handler may destroy its own object, and with it the stored handler.
    const DisplayObject::TouchHandler handler = object->touchHandler();
    TouchEvent e = event;
    e.target = object;
    return handler(e);
}

void Stage::touch(TouchPhase phase, double x, double y, int touchId)
{
    if (phase == TouchPhase::Began) {
        ActiveTouch t{x, y, m_runtime.now(), {}};
        // Tap candidates are noted before any handler runs, so a handler that consumes the Began
        // phase doesn't prevent a tap.
        for (DisplayObject* o : objectsAt(x, y))
            if (o->tapHandler())
                t.beganOn.emplace_back(o);
        m_touches[touchId] = std::move(t);
    }
    const auto active = m_touches.find(touchId);
    if (active == m_touches.end())
        return; // phases of a touch that never began here
    // The start point is copied now because a handler may start or end touches and leave the
    // iterator invalid.
    const TouchEvent event{phase, x, y, active->second.xStart, active->second.yStart, touchId, nullptr};
    const bool ends = phase == TouchPhase::Ended || phase == TouchPhase::Cancelled;

    if (DisplayObject* focused = focus(touchId)) {
        // The result is ignored: a phase the focused object declines isn't offered to others.
        deliver(focused, event);
    } else {
        std::vector<ObjectRef<DisplayObject>> targets;
        for (DisplayObject* o : objectsAt(x, y))
            targets.emplace_back(o);
        for (const ObjectRef<DisplayObject>& t : targets)
            if (deliver(t.get(), event))
                break;
    }

    if (ends) {
        // Handlers may have started other touches meanwhile: look the touch up again.
        auto it = m_touches.find(touchId);
        if (it != m_touches.end()) {
            // The record is moved out and erased before the tap, so a tap handler can begin a new
            // touch with the same id.
            const ActiveTouch finished = std::move(it->second);
            m_touches.erase(it);
            m_focus.erase(touchId);
            if (phase == TouchPhase::Ended)
                deliverTap(finished, x, y);
        }
    }
}

void Stage::deliverTap(const ActiveTouch& touch, double x, double y)
{
    // Both limits are inclusive: a move by 6 and 8 units is exactly 10 away and still taps.
    if (touch.beganOn.empty() || std::hypot(x - touch.xStart, y - touch.yStart) > TapMaxDistance ||
        m_runtime.now() - touch.startTime > TapMaxDuration)
        return;
    std::vector<ObjectRef<DisplayObject>> targets;
    for (DisplayObject* o : objectsAt(x, y)) {
        // An object needs a tap handler and must lie under the touch at both its start and its
        // end; the order is that of the end point.
        const bool began = std::any_of(touch.beganOn.begin(), touch.beganOn.end(),
                                       [o](const ObjectRef<DisplayObject>& w) { return w.get() == o; });
        if (began && o->tapHandler())
            targets.emplace_back(o);
    }
    for (const ObjectRef<DisplayObject>& t : targets) {
        DisplayObject* o = t.get();
        if (!o || !isShown(o) || !o->tapHandler())
            continue;
        // Copied for the same reason as in deliver(): the call may destroy the object that stores
        // it.
        const DisplayObject::TapHandler handler = o->tapHandler();
        if (handler(TapEvent{x, y, 1, o}))
            break;
    }
}

} // namespace velmora::engine
