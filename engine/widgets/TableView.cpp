// SPDX-License-Identifier: MIT
#include "engine/widgets/TableView.h"

#include "engine/display/Line.h"
#include "engine/display/Rect.h"
#include "engine/display/RoundedRect.h"
#include "engine/display/Stage.h"
#include "engine/runtime/Runtime.h"

#include <algorithm>
#include <cmath>

namespace velmora::engine {

namespace {
// Keeps a vertical list in a vector of rows and builds display groups for just those rows near the
// visible band. Changes to the rows go through layoutRows(), which recomputes the tops, and then
// bring the drawn rows up to date. Touches and ticker steps drive m_axis, and applyOffset()
// carries its offset to m_content, the drawn rows and the scroll bar. m_touch holds the touch
// being followed and the index of its pressed row. Row listeners may destroy the table, so callers
// of emitRow() and finishRow() stop at once when these return false.
constexpr double ScrollBarWidth = 3;
constexpr double ScrollBarMinLength = 20;
} // namespace

// The base class is initialised first and still needs the options, so they are moved into
// m_options only afterwards.
TableView::TableView(Stage& stage, Options options)
    : ScrollArea(stage, options)
    , m_options(std::move(options))
{
    m_scrollBar = create<RoundedRect>(ScrollBarWidth, ScrollBarMinLength, ScrollBarWidth / 2);
    m_scrollBar->setAnchor(1, 0);
    m_scrollBar->setFillColor({0, 0, 0, 0.4});
    m_scrollBar->setVisible(false);
    m_axis.setViewSize(m_options.height);
    m_axis.setLocked(m_options.locked);
    m_axis.setBounce(m_options.bounce);
    setTouchHandler([this](const TouchEvent& e) { return onTouch(e); });
}

TableView::~TableView() = default;

void TableView::insertRow(RowOptions row)
{
    m_rows.push_back(Row{std::move(row)});
    layoutRows();
    updateRenderedRows();
}

void TableView::deleteRow(std::size_t index)
{
    if (index >= m_rows.size())
        return;
    // The group goes before the row is erased: the row holds the only pointer kept here, and
    // without it the group would stay in m_content.
    unrender(m_rows[index]);
    m_rows.erase(m_rows.begin() + static_cast<std::ptrdiff_t>(index));
    // The pressed row is kept as an index, so it has to follow the erase: with row 5 pressed,
    // deleting row 2 makes it 4, and deleting row 5 clears it, after which finishRow() reports
    // nothing.
    if (m_touch && m_touch->row) {
        if (*m_touch->row == index)
            m_touch->row.reset();
        else if (*m_touch->row > index)
            --*m_touch->row;
    }
    layoutRows();
    applyOffset();
}

void TableView::deleteAllRows()
{
    for (Row& row : m_rows)
        unrender(row);
    m_rows.clear();
    if (m_touch)
        m_touch->row.reset();
    layoutRows();
    applyOffset();
}

void TableView::reloadData()
{
    for (Row& row : m_rows)
        unrender(row);
    updateRenderedRows();
}

Group* TableView::rowView(std::size_t index) const
{
    return index < m_rows.size() ? m_rows[index].view : nullptr;
}

std::size_t TableView::renderedRowCount() const
{
    return static_cast<std::size_t>(
        std::count_if(m_rows.begin(), m_rows.end(), [](const Row& r) { return r.view != nullptr; }));
}

void TableView::scrollToY(double offset, double timeMs)
{
    m_axis.scrollTo(m_axis.clamped(offset), timeMs, m_stage.runtime().now());
    // Applied here as well as in tick(), so that a jump without animation shows although the
    // ticker is not started for it.
    applyOffset();
    if (m_axis.isMoving())
        m_ticker.start();
}

void TableView::scrollToIndex(std::size_t index, double timeMs)
{
    if (index < m_rows.size())
        scrollToY(-m_rows[index].top, timeMs);
}

bool TableView::isScrollBarShown() const
{
    return m_scrollBar->isVisible();
}

// Each top is the sum of the heights before it: heights 40, 60 and 40 give tops 0, 40 and 100 and
// a content size of 140. Drawn rows are moved along. rowAt() relies on the tops being in ascending
// order.
void TableView::layoutRows()
{
    double top = 0;
    for (Row& row : m_rows) {
        row.top = top;
        if (row.view)
            row.view->setY(top);
        top += row.options.height;
    }
    m_axis.setContentSize(top);
}

void TableView::applyOffset()
{
    // A list that has become shorter must not stay scrolled past its new end.
    if (!m_axis.isDragging() && !m_axis.isMoving() && m_axis.offset() != m_axis.clamped(m_axis.offset()))
        m_axis.setOffset(m_axis.clamped(m_axis.offset()));
    m_content->setY(m_axis.offset());
    updateRenderedRows();
    updateScrollBar();
}

void TableView::updateRenderedRows()
{
    // With a height of 400 and an offset of -1000 the band runs from 800 to 1600, so of rows 40
    // high those with index 20 to 39 are drawn. Row 19 ends exactly at 800 and is left out, as
    // both comparisons are strict.
    const double margin = m_options.height / 2;
    const double from = -m_axis.offset() - margin;
    const double to = -m_axis.offset() + m_options.height + margin;
    for (std::size_t i = 0; i < m_rows.size(); ++i) {
        Row& row = m_rows[i];
        const bool wanted = row.top < to && row.top + row.options.height > from;
        if (wanted && !row.view)
            render(i);
        else if (!wanted && row.view)
            unrender(row);
    }
}

void TableView::render(std::size_t index)
{
    Row& row = m_rows[index];
    const RowOptions& o = row.options;
    row.view = m_content->create<Group>();
    row.view->setY(row.top);
    row.background = row.view->create<Rect>(m_options.width, o.height);
    row.background->setAnchor(0, 0);
    // A row drawn again while it is pressed, as by reloadData(), keeps its pressed colour.
    row.background->setFillColor(m_touch && m_touch->row == index ? o.overColor : o.rowColor);
    Group* view = row.view;
    if (m_options.onRowRender) {
        const auto alive = lifetime();
        const RowRenderer renderer = m_options.onRowRender;
        const Record params = o.params;
        renderer(RowRenderEvent{*this, index, *view, params, m_options.width, o.height});
        if (alive.expired() || index >= m_rows.size() || m_rows[index].view != view)
            return;
    }
    if (o.line && !m_options.noLines) {
        auto* line = view->create<Line>(Point{0, o.height - 0.5}, Point{m_options.width, o.height - 0.5});
        line->setStrokeColor(o.lineColor);
    }
}

void TableView::unrender(Row& row)
{
    if (!row.view)
        return;
    Group* view = row.view;
    // Both pointers are cleared before the group is removed, so the row never refers to a
    // destroyed object; emitRow() takes a null background to mean that the row is not drawn.
    row.view = nullptr;
    row.background = nullptr;
    view->removeSelf();
}

void TableView::updateScrollBar()
{
    const double view = m_options.height;
    const double content = m_axis.contentSize();
    const bool show = !m_options.hideScrollBar && content > view && isScrolling();
    m_scrollBar->setVisible(show);
    if (!show)
        return;
    // For a view of 400 and content of 1600 the bar is 100 long; at offset -600 the progress is
    // 600 / 1200, which puts it at 150 of the 300 it can travel. The clamp holds the bar inside
    // the view while the list is pulled past an end. The check above ensures that content - view
    // is positive.
    const double length = std::max(ScrollBarMinLength, view * view / content);
    const double progress = std::clamp(-m_axis.offset() / (content - view), 0.0, 1.0);
    m_scrollBar->setHeight(length);
    m_scrollBar->setPosition(m_options.width - 2, progress * (view - length));
}

void TableView::tick(double now)
{
    const bool moving = m_axis.step(now);
    if (!moving)
        m_ticker.stop();
    // The last step is applied too: it brings the rows to their final place and, with the axis at
    // rest, hides the scroll bar.
    applyOffset();
}

std::optional<std::size_t> TableView::rowAt(double contentX, double contentY) const
{
    const Point local = contentToLocal({contentX, contentY});
    if (!localBox().contains(QPointF(local.x, local.y)))
        return std::nullopt;
    // From here y is measured in the list: 10 below the table's top at offset -100 is 110. The
    // search finds the first row starting after y, so the one before it is the candidate. With
    // tops 0, 40 and 80, y = 40 belongs to row 1, while a y below 0 or past the last row's bottom
    // hits none.
    const double y = local.y - m_axis.offset();
    const auto after =
        std::upper_bound(m_rows.begin(), m_rows.end(), y, [](double v, const Row& r) { return v < r.top; });
    if (after == m_rows.begin())
        return std::nullopt;
    const auto row = std::prev(after);
    if (y >= row->top + row->options.height)
        return std::nullopt;
    return static_cast<std::size_t>(row - m_rows.begin());
}

bool TableView::emitRow(RowTouchPhase phase, std::size_t index, const TouchEvent& event)
{
    // The colour is set before the listener runs, because the listener may delete the row or the
    // table and `row` must not be used after that.
    Row& row = m_rows[index];
    if (row.background)
        row.background->setFillColor(phase == RowTouchPhase::Press ? row.options.overColor
                                                                   : row.options.rowColor);
    if (!m_options.onRowTouch)
        return true;
    const auto alive = lifetime();
    // The listener and the params are copied so that both outlive the call even if it destroys the
    // table or the row that holds them.
    const RowListener listener = m_options.onRowTouch;
    const Record params = row.options.params;
    listener(RowTouchEvent{*this, phase, index, row.view, params, event.x, event.y});
    return !alive.expired();
}

bool TableView::finishRow(RowTouchPhase phase, const TouchEvent& event)
{
    if (!m_touch || !m_touch->row)
        return true;
    const std::size_t index = *m_touch->row;
    // Cleared before the event goes out, so a press cannot be ended twice.
    m_touch->row.reset();
    return emitRow(phase, index, event);
}

bool TableView::onTouch(const TouchEvent& event)
{
    const double now = m_stage.runtime().now();
    switch (event.phase) {
    case TouchPhase::Began: {
        // A touch that catches a moving list only stops it.
        const bool wasMoving = m_axis.isMoving();
        m_axis.stop();
        m_ticker.stop();
        m_stage.setFocus(this, event.id);
        m_touch = ActiveTouch{event.id, event.x, event.y, now, std::nullopt, false};
        if (!wasMoving)
            m_touch->row = rowAt(event.x, event.y);
        if (m_touch->row && !emitRow(RowTouchPhase::Press, *m_touch->row, event))
            return true;
        updateScrollBar();
        return true;
    }
    case TouchPhase::Moved:
        if (m_touch && m_touch->id == event.id)
            onMoved(event);
        return true;
    case TouchPhase::Ended:
    case TouchPhase::Cancelled:
        if (m_touch && m_touch->id == event.id)
            onEnded(event);
        return true;
    }
    return true;
}

void TableView::onMoved(const TouchEvent& event)
{
    const double dx = event.x - m_touch->xStart;
    const double dy = event.y - m_touch->yStart;
    if (!m_touch->dragging) {
        // A swipe needs more sideways than vertical movement; an exact diagonal counts as
        // vertical. The touch stays active without a row, so further sideways moves report nothing
        // more.
        if (std::abs(dx) > DragThreshold && std::abs(dx) > std::abs(dy)) {
            finishRow(dx < 0 ? RowTouchPhase::SwipeLeft : RowTouchPhase::SwipeRight, event);
            return;
        }
        // In a locked list a vertical move leaves the row pressed, and the touch can still end as
        // a release.
        if (std::abs(dy) <= DragThreshold || m_axis.isLocked())
            return;
        m_touch->dragging = true;
        // The drag starts here, so the rows do not jump by the threshold.
        m_axis.beginDrag(event.y, m_stage.runtime().now());
        if (!finishRow(RowTouchPhase::Cancel, event))
            return;
    }
    m_axis.dragTo(event.y, m_stage.runtime().now());
    applyOffset();
}

void TableView::onEnded(const TouchEvent& event)
{
    const ActiveTouch touch = *m_touch;
    if (touch.dragging) {
        // The row was already cancelled when the drag began, so no row event is due here. If no
        // glide or spring back follows, applyOffset() settles the offset and hides the bar.
        m_touch.reset();
        m_axis.endDrag(m_stage.runtime().now());
        if (m_axis.isMoving())
            m_ticker.start();
        applyOffset();
        return;
    }
    RowTouchPhase phase = RowTouchPhase::Cancel;
    // touch.row is tested first because two empty results would compare equal. A touch that ends
    // on another row, or is cancelled by the system, keeps the Cancel phase.
    if (event.phase == TouchPhase::Ended && touch.row && rowAt(event.x, event.y) == touch.row) {
        const bool quick =
            m_stage.runtime().now() - touch.startTime <= Stage::TapMaxDuration &&
            std::hypot(event.x - touch.xStart, event.y - touch.yStart) <= Stage::TapMaxDistance;
        phase = quick ? RowTouchPhase::Tap : RowTouchPhase::Release;
    }
    if (!finishRow(phase, event))
        return;
    // m_touch is dropped only now, since finishRow() reads the pressed row from it.
    m_touch.reset();
    updateScrollBar();
}

bool TableView::takeFocus(const TouchEvent& event)
{
    // Only a vertical drag scrolls the list; a sideways one stays with the object it began on.
    if (m_axis.isLocked() || std::abs(event.y - event.yStart) <= DragThreshold)
        return false;
    m_stage.setFocus(this, event.id);
    // The touch starts out as a drag without a row, so onMoved() scrolls at once and no row events
    // are sent for it.
    m_touch = ActiveTouch{event.id, event.xStart, event.yStart, m_stage.runtime().now(), std::nullopt, true};
    m_axis.beginDrag(event.y, m_stage.runtime().now());
    updateScrollBar();
    return true;
}

} // namespace velmora::engine
