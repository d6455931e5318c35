// SPDX-License-Identifier: MIT
#pragma once

#include "engine/display/Color.h"
#include "engine/runtime/Record.h"
#include "engine/widgets/ScrollAxis.h"
#include "engine/widgets/ScrollArea.h"

#include <cstddef>
#include <functional>
#include <optional>
#include <vector>

namespace velmora::engine {

class Rect;
class RoundedRect;
class Stage;
class TableView;

/// How a touch on a row goes. Every press ends in exactly one of the other phases: a quick touch
/// that stays in place is a tap, a longer one a release; a drag of the list cancels the row, and
/// a sideways move past the drag threshold is a swipe.
enum class RowTouchPhase { Press, Release, Tap, Cancel, SwipeLeft, SwipeRight };

/// One row to add to a table view.
struct RowOptions {
    double height = 40;
    Color rowColor{1, 1, 1, 1};
    /// The row's colour while it is pressed.
    Color overColor{0.85, 0.85, 0.85, 1};
    Color lineColor{0.8, 0.8, 0.8, 1};
    /// A separator line along the bottom of the row (unless the table has no lines at all).
    bool line = true;
    /// Handed back with the row's render and touch events.
    Record params;
};

/// The row to draw: fill `row` (origin at the row's top left, `width` × `height`).
struct RowRenderEvent {
    TableView& table;
    std::size_t index; // 0-based position
    Group& row;
    const Record& params;
    double width;
    double height;
};

struct RowTouchEvent {
    TableView& table;
    RowTouchPhase phase;
    std::size_t index; // 0-based position
    /// The row's group; nullptr when the row is no longer drawn.
    Group* row;
    const Record& params;
    double x; // content coordinates of the touch
    double y;
};

/// A vertical list whose rows are drawn on demand: only the rows in view, and a margin of half a
/// view above and below, exist as display objects; a row leaving that band is destroyed and drawn
/// again by the render callback when it comes back. Dragging scrolls it, with a glide after the
/// finger lifts and a spring back from beyond its ends; locking stops the scrolling (rows still
/// take touches).
///
/// The table's origin is its top left corner (anchor 0, 0).
class TableView : public ScrollArea {
public:
    using RowRenderer = std::function<void(const RowRenderEvent&)>;
    using RowListener = std::function<void(const RowTouchEvent&)>;

    struct Options : ScrollAreaFrame {
        bool hideScrollBar = false;
        /// No separator lines under any row.
        bool noLines = false;
        bool locked = false;
        bool bounce = true;
        RowRenderer onRowRender;
        RowListener onRowTouch;
    };

    TableView(Stage& stage, Options options);
    ~TableView() override;

    std::string kind() const override { return "tableView"; }

    void insertRow(RowOptions row);
    /// Removes a row; the rows below move up. Safe from inside the row's own touch event.
    void deleteRow(std::size_t index);
    void deleteAllRows();
    /// Draws every row in view again.
    void reloadData();

    std::size_t numRows() const { return m_rows.size(); }
    const Record& rowParams(std::size_t index) const { return m_rows.at(index).options.params; }
    /// The row's group while it is drawn, else nullptr.
    Group* rowView(std::size_t index) const;
    /// How many rows exist as display objects now.
    std::size_t renderedRowCount() const;

    bool isLocked() const { return m_axis.isLocked(); }
    void setLocked(bool locked) { m_axis.setLocked(locked); }

    /// The vertical position of the rows: 0 at the top, negative once scrolled down.
    double contentOffset() const { return m_axis.offset(); }
    double contentHeight() const { return m_axis.contentSize(); }
    /// Scrolls to an offset (0 ms: at once), kept within the list's ends.
    void scrollToY(double offset, double timeMs = 400);
    /// Scrolls until the row is at the top, as far as the list's end allows.
    void scrollToIndex(std::size_t index, double timeMs = 400);
    bool isScrolling() const { return m_axis.isDragging() || m_axis.isMoving(); }
    bool isScrollBarShown() const;

    bool takeFocus(const TouchEvent& event) override;

private:
    struct Row {
        RowOptions options;
        double top = 0;
        Group* view = nullptr;
        Rect* background = nullptr;
    };
    struct ActiveTouch {
        int id = 0;
        double xStart = 0;
        double yStart = 0;
        double startTime = 0;
        std::optional<std::size_t> row; // the pressed row, until its touch has ended
        bool dragging = false;
    };

    bool onTouch(const TouchEvent& event);
    void onMoved(const TouchEvent& event);
    void onEnded(const TouchEvent& event);
    /// Ends the pressed row's touch with a phase; false when the table was destroyed meanwhile.
    bool finishRow(RowTouchPhase phase, const TouchEvent& event);
    bool emitRow(RowTouchPhase phase, std::size_t index, const TouchEvent& event);
    std::optional<std::size_t> rowAt(double contentX, double contentY) const;

    void layoutRows();
    void applyOffset();
    void updateRenderedRows();
    void render(std::size_t index);
    void unrender(Row& row);
    void updateScrollBar();
    void tick(double now) override;

    Options m_options;
    std::vector<Row> m_rows;
    RoundedRect* m_scrollBar = nullptr;
    ScrollAxis m_axis;
    std::optional<ActiveTouch> m_touch;
};

} // namespace velmora::engine
