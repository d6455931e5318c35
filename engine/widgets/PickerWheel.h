// SPDX-License-Identifier: MIT
#pragma once

#include "engine/display/Color.h"
#include "engine/display/Group.h"
#include "engine/display/Text.h"
#include "engine/widgets/FrameTicker.h"
#include "engine/widgets/ScrollAxis.h"

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace velmora::engine {

class Container;
class Stage;

/// One column of a picker wheel.
struct PickerColumn {
    std::vector<std::string> labels;
    /// The row shown at the start (0-based; past the end: the last row).
    std::size_t startIndex = 0;
    /// 0: an equal share of the width the other columns leave.
    double width = 0;
    TextAlign align = TextAlign::Center;
};

/// Columns of labels that turn like wheels: dragging a column turns it, a tap on a label turns
/// that label to the middle, and every turn ends with a label exactly in the middle band, which
/// is the column's selected row. A frame marks the band across the whole visible width of the
/// screen. The wheel's origin is its top left corner.
class PickerWheel : public Group {
public:
    struct Value {
        std::size_t index; // 0-based
        std::string text;
    };

    struct Options {
        double left = 0;
        double top = 0;
        double width = 320;
        std::vector<PickerColumn> columns;
        double rowHeight = 32;
        /// Rows visible at once; the middle one is the selected row.
        int visibleRows = 7;
        std::string fontName;
        double fontSize = 20;
        Color fontColor{0, 0, 0, 1};
        Color dimmedColor{0.55, 0.55, 0.55, 1};
        /// Transparent: no background.
        Color backgroundColor{1, 1, 1, 1};
        Color frameColor{0.75, 0.75, 0.75, 1};
        /// A column came to rest on another row.
        std::function<void(std::size_t column, std::size_t row)> onChange;
    };

    PickerWheel(Stage& stage, Options options);
    ~PickerWheel() override;

    std::string kind() const override { return "pickerWheel"; }

    std::size_t numColumns() const { return m_columns.size(); }
    /// The row in the middle band now (while turning: the one nearest to it).
    std::size_t selectedRow(std::size_t column) const;
    std::string selectedText(std::size_t column) const;
    /// Every column's selected row and label, in column order.
    std::vector<Value> values() const;
    /// Turns a column to a row (0 ms: at once).
    void selectRow(std::size_t column, std::size_t row, double timeMs = 0);
    bool isTurning() const;

    double wheelHeight() const { return m_options.rowHeight * m_options.visibleRows; }

private:
    struct Column;

    std::size_t nearestRow(const Column& column) const;
    bool onColumnTouch(Column& column, const TouchEvent& event);
    void layout(Column& column);
    void tick(double now);
    void reportIfSettled(Column& column);

    Stage& m_stage;
    Options m_options;
    std::vector<std::unique_ptr<Column>> m_columns;
    FrameTicker m_ticker;
};

} // namespace velmora::engine
