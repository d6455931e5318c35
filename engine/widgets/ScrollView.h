// SPDX-License-Identifier: MIT
#pragma once

#include "engine/display/Color.h"
#include "engine/display/Geometry.h"
#include "engine/display/ObjectRef.h"
#include "engine/widgets/ScrollAxis.h"
#include "engine/widgets/ScrollArea.h"

#include <functional>
#include <optional>
#include <vector>

namespace velmora::engine {

class Stage;

enum class ScrollPhase { Began, Moved, Ended };

/// A report of a scroll view: a drag began, the content moved, the content came to rest.
struct ScrollEvent {
    ScrollPhase phase;
    Point position; // the content's position (see ScrollView::contentPosition)
};

/// A clipped area whose content group scrolls by dragging, horizontally and vertically, each axis
/// lockable; with bounce the content can be pulled beyond its ends and springs back, without it
/// stops at them. The content's size is what its objects cover from its origin (plus a bottom
/// margin).
///
/// Objects of the content see touches first. Handlers that let a touch pass (return false) on
/// began get its later phases through the view until it becomes a drag, then "cancelled"; taps
/// reach the content unless the touch was dragged. The view's origin is its top left corner.
class ScrollView : public ScrollArea {
public:
    using Listener = std::function<void(const ScrollEvent&)>;

    struct Options : ScrollAreaFrame {
        bool horizontalScrollDisabled = false;
        bool verticalScrollDisabled = false;
        bool bounce = true;
        /// Empty room below the content's objects.
        double bottomMargin = 0;
        Listener listener;
    };

    ScrollView(Stage& stage, Options options);
    ~ScrollView() override;

    std::string kind() const override { return "scrollView"; }

    /// Where the scrolled objects go; its origin is the view's top left at position (0, 0).
    Group& content() { return *m_content; }

    /// The content's position: (0, 0) at rest at the start, negative once scrolled right or down.
    Point contentPosition() const { return {m_x.offset(), m_y.offset()}; }
    /// Moves the content to a position over a time (0 ms: at once); an axis left out stays. The
    /// position is taken as asked, even beyond the ends. onComplete runs when it arrives; a touch
    /// or another move on the way stops it without calling it.
    void scrollToPosition(std::optional<double> x, std::optional<double> y, double timeMs,
                          std::function<void()> onComplete = {});

    bool isHorizontalScrollDisabled() const { return m_x.isLocked(); }
    void setHorizontalScrollDisabled(bool disabled) { m_x.setLocked(disabled); }
    bool isVerticalScrollDisabled() const { return m_y.isLocked(); }
    void setVerticalScrollDisabled(bool disabled) { m_y.setLocked(disabled); }
    bool bounces() const { return m_y.bounces(); }
    void setBounce(bool bounce);
    bool isScrolling() const;

    bool takeFocus(const TouchEvent& event) override;

private:
    struct ActiveTouch {
        int id = 0;
        double xStart = 0;
        double yStart = 0;
        bool dragging = false;
        std::vector<ObjectRef<DisplayObject>> beganWith; // content objects that let the began phase pass
    };

    bool onTouch(const TouchEvent& event);
    void startDrag(const TouchEvent& event);
    void measureContent();
    void applyOffset();
    void tick(double now) override;
    void report(ScrollPhase phase);

    Options m_options;
    ScrollAxis m_x;
    ScrollAxis m_y;
    std::optional<ActiveTouch> m_touch;
    std::function<void()> m_onArrival;
};

} // namespace velmora::engine
