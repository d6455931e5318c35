// SPDX-License-Identifier: MIT
#pragma once

#include "engine/display/Color.h"
#include "engine/display/Touch.h"
#include "engine/native/NativeHandle.h"
#include "engine/native/TextField.h"
#include "engine/widgets/ScrollView.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace velmora::engine {
class DisplayObject;
class Group;
class Image;
class Rect;
class Text;
} // namespace velmora::engine

namespace velmora::app {

class UiContext;

/// `UI`: a factory of ready-made elements for laying out a form line by line. Positions and sizes
/// are content units; an anchor (ax, ay) says which point of the element stands at (x, y): 0 the
/// left or top edge, 0.5 the centre, 1 the right or bottom edge. Colours are engine colours: a grey
/// is `engine::Color::gray(v)`, else red, green, blue and an optional opacity, each from 0 to 1.
class UI {
public:
    using TouchListener = std::function<void(const engine::TouchEvent&)>;

    explicit UI(UiContext& ui)
        : m_ui(ui)
    {
    }

    std::unique_ptr<engine::Rect> getRect(double x, double y, double ax, double ay, double width,
                                          double height, const std::optional<engine::Color>& fill,
                                          double opacity) const;

    /// A one-line native field named after its placeholder; the placeholder "Password" makes it a
    /// secret field. An empty alignment centres the text. The field leaves the native layer with
    /// the handle.
    engine::NativeHandle<engine::TextField> getTxtFld(double x, double y, double ax, double ay, double width,
                                                      double height, const std::string& placeholder,
                                                      const std::string& alignment, bool backgroundShown,
                                                      engine::TextField::Listener listener,
                                                      double fontSize) const;

    /// A text wrapped to the width (0: no wrapping) and cut to the height (0: as tall as needed).
    std::unique_ptr<engine::Text> getTxt(const std::string& text, double x, double y, double ax, double ay,
                                         double width, double height, const std::string& alignment,
                                         const engine::Color& colour, const std::string& font,
                                         double fontSize) const;

    std::unique_ptr<engine::Image> getImg1(const std::string& file, double x, double y, double ax, double ay,
                                           double width, double height) const;

    /// A rounded rectangle with a 1-unit frame, filled with the picture when the file name is not empty.
    std::unique_ptr<engine::Group> getRoundRectWithImg(const std::string& file, double x, double y, double ax,
                                                       double ay, double width, double height, double radius,
                                                       const engine::Color& fill,
                                                       const engine::Color& frame) const;

    /// A flat rounded-rectangle button with a 1-unit frame whose id is its label; its colours stay the
    /// same while pressed, and the listener receives every phase of the touches on it.
    std::unique_ptr<engine::Group>
    getWidgetButton(const std::string& label, double x, double y, double ax, double ay, double width,
                    double height, const std::string& font, double fontSize, const engine::Color& labelColour,
                    const engine::Color& fill, const engine::Color& frame, TouchListener listener) const;

    /// A scroll view on a grey 0.95 background with an empty margin of a tenth of the content height
    /// below its content; without `bounce` it stops at its ends.
    std::unique_ptr<engine::ScrollView> getScrollview(double left, double top, double width, double height,
                                                      bool horizontalScrollDisabled,
                                                      bool verticalScrollDisabled,
                                                      engine::ScrollView::Listener listener = {},
                                                      bool bounce = false) const;

private:
    UiContext& m_ui;
};

} // namespace velmora::app
