// SPDX-License-Identifier: MIT
#pragma once

#include "engine/widgets/PickerWheel.h"

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

namespace velmora::engine {
class Group;
class Rect;
class Runtime;
} // namespace velmora::engine

namespace velmora::app {

class Properties;

/// A panel that slides up from the bottom of the screen over a darkening shade, with a picker wheel
/// below its tool bar: the shape of the hour picker and the pizza picker. What a touch on the shade
/// does and when the screen is blocked stay with the picker that owns it.
class BottomSheet {
public:
    static constexpr double ToolBarHeight = 44;
    static constexpr double RowHeight = 32;
    static constexpr int VisibleRows = 5;
    /// The panel's: the tool bar over the wheel's rows.
    static constexpr double Height = ToolBarHeight + RowHeight * VisibleRows;

    /// Hidden until slideIn(); `shadeAlpha` is the shade's once in.
    BottomSheet(engine::Runtime& runtime, const Properties& properties, engine::Group& parent,
                const std::string& id, double shadeAlpha);
    ~BottomSheet();
    BottomSheet(const BottomSheet&) = delete;
    BottomSheet& operator=(const BottomSheet&) = delete;

    bool isShown() const;
    /// The screen-wide shade behind the panel, which takes no touch of its own.
    engine::Rect& shade() const { return *m_shade; }
    /// The sliding panel, whose top is the tool bar's.
    engine::Group& panel() const { return *m_panel; }
    /// The tool bar across the top of the panel.
    engine::Rect& toolBar() const { return *m_toolBar; }

    void slideIn();
    /// Slides the panel down and clears the shade; `hidden` runs once it is out of sight.
    void slideOut(std::function<void()> hidden);

    /// A one-column wheel of `rows` across the panel below the tool bar, `start` selected.
    engine::PickerWheel::Options wheelOptions(std::vector<std::string> rows, std::size_t start) const;

private:
    engine::Runtime& m_runtime;
    const Properties& m_properties;
    double m_shadeAlpha;
    engine::Group* m_view = nullptr;
    engine::Rect* m_shade = nullptr;
    engine::Group* m_panel = nullptr;
    engine::Rect* m_toolBar = nullptr;
};

} // namespace velmora::app
