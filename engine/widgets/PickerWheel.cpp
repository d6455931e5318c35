// SPDX-License-Identifier: MIT
#include "engine/widgets/PickerWheel.h"

#include "engine/display/Container.h"
#include "engine/display/Rect.h"
#include "engine/display/Stage.h"
#include "engine/runtime/Runtime.h"
#include "engine/widgets/Scrollable.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

namespace velmora::engine {

namespace {
// Shows columns of text rows that turn under a fixed band, the row in the middle being the
// selected one. Each column's scroll axis holds its position, with row r in the middle at offset
// -r * rowHeight. Touches and selectRow() move the axis, tick() steps it frame by frame, layout()
// places the labels from the offset, and reportIfSettled() calls onChange once a column rests on a
// new row.
constexpr double LabelInset = 10;

/// The band around the selected rows: a light fill between two lines, drawn across whatever part
/// of the screen is visible, wherever the wheel stands.
class SelectionFrame : public DisplayObject {
public:
    SelectionFrame(const Stage& stage, double top, double height, Color color)
        : m_stage(stage)
        , m_top(top)
        , m_bandHeight(height)
    {
        setStrokeColor(color);
        setStrokeWidth(1);
        setFillColor({0, 0, 0, 0.03});
    }

    std::string kind() const override { return "pickerFrame"; }
    // The left and right screen edges are converted to local coordinates on each call, so the band
    // follows when the wheel is moved.
    QRectF localBox() const override
    {
        const double left = contentToLocal({m_stage.screenOriginX(), 0}).x;
        const double right = contentToLocal({m_stage.screenOriginX() + m_stage.actualContentWidth(), 0}).x;
        return {left, m_top, right - left, m_bandHeight};
    }
    double width() const override { return localBox().width(); }
    double height() const override { return m_bandHeight; }
    // Contains no point, so the band does not claim touches meant for the columns it covers.
    bool containsLocal(QPointF) const override { return false; }

protected:
    void paint(QPainter& painter) const override
    {
        const QRectF box = localBox();
        painter.fillRect(box, toQColor(fillColor()));
        painter.setPen(QPen(toQColor(strokeColor()), strokeWidth()));
        painter.drawLine(box.topLeft(), box.topRight());
        painter.drawLine(box.bottomLeft(), box.bottomRight());
    }

private:
    const Stage& m_stage;
    double m_top;
    double m_bandHeight;
};
} // namespace

// State of one column. Each is allocated on its own, so the reference held by its touch handler
// stays valid while m_columns grows.
struct PickerWheel::Column {
    PickerColumn options;
    Container* view = nullptr;
    std::vector<Text*> labels;
    // Holds the turning position, from which layout() and nearestRow() work everything out.
    ScrollAxis axis;
    bool touching = false;
    // The touch that controls the column; later phases of other touches are swallowed without
    // effect.
    int touchId = 0;
    double yStart = 0;
    bool dragging = false;
    std::size_t index = 0;
    // The row last passed to onChange, set at first to the start row so that the initial selection
    // is not reported.
    std::size_t reported = 0;
};

PickerWheel::PickerWheel(Stage& stage, Options options)
    : m_stage(stage)
    , m_options(std::move(options))
    , m_ticker(stage.runtime(), [this](double now) { tick(now); })
{
    setPosition(m_options.left, m_options.top);
    const double height = wheelHeight();
    const double rh = m_options.rowHeight;
    auto* background = create<Rect>(m_options.width, height);
    background->setAnchor(0, 0);
    background->setFillColor(m_options.backgroundColor);

    double fixed = 0;
    std::size_t shared = 0;
    for (const PickerColumn& c : m_options.columns) {
        fixed += c.width;
        shared += c.width <= 0;
    }
    // Columns of width 0 split what the fixed ones leave: in a wheel 300 wide with widths 100, 0
    // and 0, each of the two gets 100. If the fixed widths already fill the wheel, the share is 0.
    const double share = shared ? std::max(0.0, m_options.width - fixed) / double(shared) : 0;

    double x = 0;
    for (PickerColumn& c : m_options.columns) {
        auto column = std::make_unique<Column>();
        Column& col = *column;
        col.options = c;
        col.index = m_columns.size();
        const double width = c.width > 0 ? c.width : share;
        col.view = create<Container>(width, height);
        col.view->setAnchor(0, 0);
        col.view->setX(x);
        x += width;
        for (const std::string& label : c.labels) {
            Text* text = col.view->create<Text>(stage.fonts(), label, m_options.fontName, m_options.fontSize);
            text->setAlign(c.align);
            // The anchor matches the alignment, so the x set below is the left edge, centre or
            // right edge of the text.
            const double ax = c.align == TextAlign::Left ? 0 : c.align == TextAlign::Right ? 1 : 0.5;
            text->setAnchor(ax, 0.5);
            text->setX(c.align == TextAlign::Left    ? LabelInset
                       : c.align == TextAlign::Right ? width - LabelInset
                                                     : width / 2);
            col.labels.push_back(text);
        }
        // The axis sees a window one row high. Five rows of 40 give a content of 200 and a view of
        // 40; the difference, 160, is the distance from the first row to the last.
        col.axis.setViewSize(rh);
        col.axis.setContentSize(rh * double(c.labels.size()));
        col.axis.setSnapInterval(rh);
        col.axis.setBounce(true);
        // A start index past the end becomes the last row. The empty case is tested first because
        // size() - 1 would wrap around.
        const std::size_t start = c.labels.empty() ? 0 : std::min(c.startIndex, c.labels.size() - 1);
        col.axis.setOffset(-rh * double(start));
        col.reported = start;
        col.view->setTouchHandler([this, &col](const TouchEvent& e) { return onColumnTouch(col, e); });
        layout(col);
        m_columns.push_back(std::move(column));
    }
    // The band is one row high and centred: a wheel 200 high with rows of 40 has it from 80 to
    // 120.
    create<SelectionFrame>(stage, (height - rh) / 2, rh, m_options.frameColor);
}

// Defined here because destroying the columns needs the full Column type, which only this file
// defines.
PickerWheel::~PickerWheel() = default;

// Gives the row nearest the middle at this moment, even while the column turns. A column index out
// of range throws.
std::size_t PickerWheel::selectedRow(std::size_t column) const
{
    return nearestRow(*m_columns.at(column));
}

std::size_t PickerWheel::nearestRow(const Column& c) const
{
    if (c.labels.empty())
        return 0;
    // An offset of -95 with rows of 40 gives 2.375, so row 2. The clamp covers a column pulled
    // past its ends: an offset of 30 rounds to -1 and becomes row 0.
    const double row = std::round(-c.axis.offset() / m_options.rowHeight);
    return static_cast<std::size_t>(std::clamp(row, 0.0, double(c.labels.size() - 1)));
}

std::string PickerWheel::selectedText(std::size_t column) const
{
    const Column& c = *m_columns.at(column);
    return c.labels.empty() ? std::string() : c.options.labels[selectedRow(column)];
}

std::vector<PickerWheel::Value> PickerWheel::values() const
{
    std::vector<Value> out;
    for (std::size_t i = 0; i < m_columns.size(); ++i)
        out.push_back({selectedRow(i), selectedText(i)});
    return out;
}

void PickerWheel::selectRow(std::size_t column, std::size_t row, double timeMs)
{
    Column& c = *m_columns.at(column);
    if (c.labels.empty())
        return;
    // A row past the end selects the last one; the empty column has already returned, so the
    // subtraction cannot wrap.
    row = std::min(row, c.labels.size() - 1);
    c.axis.scrollTo(-m_options.rowHeight * double(row), timeMs, m_stage.runtime().now(), Easing::OutCubic);
    layout(c);
    // Without movement no tick would notice the column settling, so the change is reported here. A
    // selection made by the program thus reaches onChange too.
    if (c.axis.isMoving())
        m_ticker.start();
    else
        reportIfSettled(c);
}

bool PickerWheel::isTurning() const
{
    return std::any_of(m_columns.begin(), m_columns.end(),
                       [](const auto& c) { return c->axis.isMoving() || c->axis.isDragging(); });
}

void PickerWheel::layout(Column& column)
{
    const double rh = m_options.rowHeight;
    const double middle = wheelHeight() / 2;
    const double offset = column.axis.offset();
    const std::size_t selected = nearestRow(column);
    for (std::size_t i = 0; i < column.labels.size(); ++i) {
        Text* label = column.labels[i];
        // With a height of 200, rows of 40 and an offset of -80, row 2 lies at 100, the middle,
        // and row 3 at 140, where its alpha is 0.82.
        const double y = middle + rh * double(i) + offset;
        label->setY(y);
        // Rows fade with their distance from the middle, as on a turning drum.
        const double rows = std::abs(y - middle) / rh;
        label->setAlpha(std::max(0.2, 1 - 0.18 * rows));
        label->setFillColor(i == selected ? m_options.fontColor : m_options.dimmedColor);
        // Labels stay visible up to one row beyond the wheel's edge, so a partly shown row does
        // not vanish early.
        label->setVisible(std::abs(y - middle) <= middle + rh);
    }
}

void PickerWheel::tick(double now)
{
    bool moving = false;
    for (auto& c : m_columns) {
        const bool wasMoving = c->axis.isMoving();
        // step() stands first so that every column is stepped; the other way round, one moving
        // column would keep those after it from being stepped.
        moving = c->axis.step(now) || moving;
        layout(*c);
        // Only the change from moving to resting reports, not each frame at rest.
        if (wasMoving && !c->axis.isMoving())
            reportIfSettled(*c);
    }
    if (!moving)
        m_ticker.stop();
}

void PickerWheel::reportIfSettled(Column& column)
{
    if (column.axis.isMoving() || column.axis.isDragging() || column.labels.empty())
        return;
    const std::size_t row = nearestRow(column);
    // A column that turns away and comes to rest on the same row reports nothing.
    if (row == column.reported)
        return;
    // Recorded before the callback, so a call back into the wheel from onChange does not report
    // the same row again.
    column.reported = row;
    if (m_options.onChange)
        m_options.onChange(column.index, row);
}

bool PickerWheel::onColumnTouch(Column& column, const TouchEvent& event)
{
    const double now = m_stage.runtime().now();
    if (event.phase == TouchPhase::Began) {
        // A touch catches a turning column where it is; nothing is reported until the release has
        // settled it.
        column.axis.stop();
        column.touching = true;
        column.touchId = event.id;
        column.yStart = event.y;
        column.dragging = false;
        m_stage.setFocus(column.view, event.id);
        layout(column);
        return true;
    }
    if (!column.touching || column.touchId != event.id)
        return true;
    if (event.phase == TouchPhase::Moved) {
        // Until the finger has moved past the threshold, the touch still counts as a tap.
        if (!column.dragging && std::abs(event.y - column.yStart) > Scrollable::DragThreshold) {
            // From where the finger began: the wheel turns exactly as far as the finger went.
            column.dragging = true;
            column.axis.beginDrag(column.yStart, now);
        }
        if (column.dragging) {
            column.axis.dragTo(event.y, now);
            layout(column);
        }
        return true;
    }
    // The touch is over, by lifting or otherwise. It must have been neither Began nor Moved to get
    // here.
    column.touching = false;
    if (column.dragging) {
        column.axis.endDrag(now);
    } else if (event.phase == TouchPhase::Ended && !column.labels.empty()) {
        // A tap turns the label under the finger to the middle.
        const double localY = column.view->contentToLocal({event.x, event.y}).y;
        // This inverts the formula in layout(): with a height of 200, rows of 40 and an offset of
        // -80, a tap at 145 gives 125 / 40 = 3.125, so row 3 scrolls to -120. The clamp keeps taps
        // beyond the first or last label on a real row.
        const double row =
            std::round((localY - wheelHeight() / 2 - column.axis.offset()) / m_options.rowHeight);
        const double target = std::clamp(row, 0.0, double(column.labels.size() - 1));
        column.axis.scrollTo(-m_options.rowHeight * target, ScrollAxis::SnapTime, now, Easing::OutCubic);
    } else {
        // Neither a drag nor a tap on a row. Began may have stopped the column in mid-turn, so it
        // is scrolled on from where it stands.
        column.axis.scrollTo(column.axis.clamped(column.axis.offset()), ScrollAxis::SnapTime, now);
    }
    column.dragging = false;
    layout(column);
    // A release that leaves the axis still, such as a tap on the row already in the middle, has no
    // tick to settle it and is checked at once.
    if (column.axis.isMoving())
        m_ticker.start();
    else
        reportIfSettled(column);
    return true;
}

} // namespace velmora::engine
