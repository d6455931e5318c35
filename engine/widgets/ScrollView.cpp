// SPDX-License-Identifier: MIT
#include "engine/widgets/ScrollView.h"

#include "engine/display/Stage.h"
#include "engine/runtime/Runtime.h"

#include <algorithm>
#include <cmath>

namespace velmora::engine {

namespace {
// Turns touches into scrolling of a content group along two independent axes. A touch first goes
// on to the content objects under it; once it passes the threshold along an unlocked axis, they
// are cancelled and the axes follow the finger. On lifting, the ticker steps the axes through any
// glide or spring back until both rest. The axes only hold numbers, so applyOffset() has to follow
// a change of them before the group moves.
bool isInside(const DisplayObject& object, const Group& ancestor)
{
    for (const Group* g = object.parent(); g; g = g->parent())
        if (g == &ancestor)
            return true;
    return false;
}

/// Sends one touch phase to an object's own handler, if it still exists and has one.
void sendTouch(const ObjectRef<DisplayObject>& object, TouchEvent event)
{
    DisplayObject* o = object.get();
    if (!o || !o->touchHandler())
        return;
    // A copy: the handler may destroy its own object, and with it the stored handler.
    const DisplayObject::TouchHandler handler = o->touchHandler();
    event.target = o;
    handler(event);
}
} // namespace

// The base is built before m_options, so it reads the frame from options before they are moved
// away.
ScrollView::ScrollView(Stage& stage, Options options)
    : ScrollArea(stage, options)
    , m_options(std::move(options))
{
    m_x.setViewSize(m_options.width);
    m_y.setViewSize(m_options.height);
    m_x.setLocked(m_options.horizontalScrollDisabled);
    m_y.setLocked(m_options.verticalScrollDisabled);
    setBounce(m_options.bounce);
    setTouchHandler([this](const TouchEvent& e) { return onTouch(e); });
}

ScrollView::~ScrollView() = default;

void ScrollView::setBounce(bool bounce)
{
    m_x.setBounce(bounce);
    m_y.setBounce(bounce);
}

bool ScrollView::isScrolling() const
{
    return m_x.isDragging() || m_y.isDragging() || m_x.isMoving() || m_y.isMoving();
}

// Only the right and bottom edges count. Objects reaching down to 700 with a margin of 10 give a
// height of 710; in a view 480 high the lowest resting offset is then -230.
void ScrollView::measureContent()
{
    double right = 0, bottom = 0;
    if (m_content->numChildren() > 0) {
        const QRectF box = m_content->localBox();
        right = box.right();
        bottom = box.bottom();
    }
    m_x.setContentSize(right);
    m_y.setContentSize(bottom + m_options.bottomMargin);
}

void ScrollView::scrollToPosition(std::optional<double> x, std::optional<double> y, double timeMs,
                                  std::function<void()> onComplete)
{
    const double now = m_stage.runtime().now();
    m_onArrival = {};
    if (x)
        m_x.scrollTo(*x, timeMs, now, Easing::OutQuad);
    if (y)
        m_y.scrollTo(*y, timeMs, now, Easing::OutQuad);
    applyOffset();
    // With 0 ms, or a target equal to the present offset, no axis moves and onComplete runs before
    // this call returns.
    if (m_x.isMoving() || m_y.isMoving()) {
        m_onArrival = std::move(onComplete);
        m_ticker.start();
    } else if (onComplete) {
        onComplete();
    }
}

void ScrollView::applyOffset()
{
    m_content->setPosition(m_x.offset(), m_y.offset());
}

void ScrollView::tick(double now)
{
    // Both axes step on every tick, so neither may be skipped by a short-circuit.
    const bool movedX = m_x.step(now);
    const bool movedY = m_y.step(now);
    const bool moving = movedX || movedY;
    applyOffset();
    if (moving) {
        report(ScrollPhase::Moved);
        return;
    }
    // The ticker stops and m_onArrival is emptied before the arrival callback runs, so a new move
    // started from that callback keeps both its ticker and its own callback.
    m_ticker.stop();
    report(ScrollPhase::Ended);
    if (auto arrival = std::exchange(m_onArrival, {}))
        arrival();
}

void ScrollView::report(ScrollPhase phase)
{
    if (m_options.listener)
        m_options.listener(ScrollEvent{phase, contentPosition()});
}

void ScrollView::startDrag(const TouchEvent& event)
{
    // The drag is anchored at the finger's present place, not where it touched down, so the
    // content does not jump by the threshold. m_touch must already be set.
    const double now = m_stage.runtime().now();
    m_touch->dragging = true;
    m_onArrival = {};
    measureContent();
    m_x.beginDrag(event.x, now);
    m_y.beginDrag(event.y, now);
    report(ScrollPhase::Began);
}

bool ScrollView::onTouch(const TouchEvent& event)
{
    const double now = m_stage.runtime().now();
    if (event.phase == TouchPhase::Began) {
        // Read before stop(), which makes both axes idle.
        const bool wasMoving = m_x.isMoving() || m_y.isMoving();
        m_x.stop();
        m_y.stop();
        m_ticker.stop();
        m_onArrival = {};
        if (wasMoving)
            report(ScrollPhase::Ended);
        m_stage.setFocus(this, event.id);
        m_touch = ActiveTouch{event.id, event.x, event.y, false, {}};
        for (DisplayObject* o : m_stage.objectsAt(event.x, event.y))
            if (o != this && o->touchHandler() && isInside(*o, *m_content))
                m_touch->beganWith.emplace_back(o);
        return true;
    }
    // Later phases of a finger that is not being followed are consumed without effect.
    if (!m_touch || m_touch->id != event.id)
        return true;

    if (event.phase == TouchPhase::Moved) {
        // With x locked, a slip of 30 across and 6 down stays a tap; 11 down starts a drag.
        if (!m_touch->dragging) {
            const bool alongX = !m_x.isLocked() && std::abs(event.x - m_touch->xStart) > DragThreshold;
            const bool alongY = !m_y.isLocked() && std::abs(event.y - m_touch->yStart) > DragThreshold;
            if (!alongX && !alongY) {
                // Loops over a copy, because a handler may replace m_touch, for example through
                // takeFocus().
                for (const auto& o : std::vector<ObjectRef<DisplayObject>>(m_touch->beganWith))
                    sendTouch(o, event);
                return true;
            }
            const std::vector<ObjectRef<DisplayObject>> cancelled = std::exchange(m_touch->beganWith, {});
            startDrag(event);
            TouchEvent cancel = event;
            cancel.phase = TouchPhase::Cancelled;
            for (const auto& o : cancelled)
                sendTouch(o, cancel);
            return true;
        }
        m_x.dragTo(event.x, now);
        m_y.dragTo(event.y, now);
        applyOffset();
        report(ScrollPhase::Moved);
        return true;
    }

    // Cleared before the handlers run, so they find no touch in progress.
    const ActiveTouch touch = std::exchange(m_touch, std::nullopt).value();
    if (!touch.dragging) {
        for (const auto& o : touch.beganWith)
            sendTouch(o, event);
        return true;
    }
    m_x.endDrag(now);
    m_y.endDrag(now);
    applyOffset();
    // A finger that rested over 100 ms inside the ends leaves no motion, so the end is reported
    // here rather than by tick().
    if (m_x.isMoving() || m_y.isMoving())
        m_ticker.start();
    else
        report(ScrollPhase::Ended);
    return true;
}

bool ScrollView::takeFocus(const TouchEvent& event)
{
    // The same rule as a drag that began on the view: a slight slip across a locked axis does not
    // steal a gesture that belongs to the object (a switch dragged sideways in a vertical list).
    const bool alongX = !m_x.isLocked() && std::abs(event.x - event.xStart) > DragThreshold;
    const bool alongY = !m_y.isLocked() && std::abs(event.y - event.yStart) > DragThreshold;
    if (!alongX && !alongY)
        return false;
    m_x.stop();
    m_y.stop();
    m_ticker.stop();
    m_stage.setFocus(this, event.id);
    // Nothing is listed to cancel, since the object handing over ends its own touch.
    m_touch = ActiveTouch{event.id, event.xStart, event.yStart, false, {}};
    startDrag(event);
    return true;
}

} // namespace velmora::engine
