// SPDX-License-Identifier: MIT
#pragma once

#include "app/ui/NativeTextField.h"
#include "engine/display/Color.h"
#include "engine/display/Touch.h"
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
/// left or top edge, 0.5 the centre, 1 the right or bottom edge. A colour is one number (grey) or
/// three or four (red, green, blue, opacity), each from 0 to 1.
class UI {
public:
    using Colour = std::vector<double>;
    using TouchListener = std::function<void(const engine::TouchEvent&)>;

    explicit UI(UiContext& ui)
        : m_ui(ui)
    {
    }

    /// The colour of a list of numbers; an empty or malformed list gives opaque black.
    static engine::Color colourOf(const Colour& colour);

    std::unique_ptr<engine::Rect> getRect(double x, double y, double ax, double ay, double width,
                                          double height, const std::optional<Colour>& fill,
                                          double opacity) const;

    /// A one-line native field named after its placeholder; the placeholder "Password" makes it a
    /// secret field. An empty alignment centres the text.
    std::unique_ptr<NativeTextField> getTxtFld(double x, double y, double ax, double ay, double width,
                                               double height, const std::string& placeholder,
                                               const std::string& alignment, bool backgroundShown,
                                               NativeTextField::Listener listener, double fontSize) const;

    /// A text wrapped to the width (0: no wrapping) and cut to the height (0: as tall as needed).
    std::unique_ptr<engine::Text> getTxt(const std::string& text, double x, double y, double ax, double ay,
                                         double width, double height, const std::string& alignment,
                                         const Colour& colour, const std::string& font,
                                         double fontSize) const;

    std::unique_ptr<engine::Image> getImg1(const std::string& file, double x, double y, double ax, double ay,
                                           double width, double height) const;

    /// A rounded rectangle with a 1-unit frame, filled with the picture when the file name is not empty.
    std::unique_ptr<engine::Group> getRoundRectWithImg(const std::string& file, double x, double y, double ax,
                                                       double ay, double width, double height, double radius,
                                                       const Colour& fill, const Colour& frame) const;

    /// A flat rounded-rectangle button with a 1-unit frame whose id is its label; its colours stay the
    /// same while pressed, and the listener receives every phase of the touches on it.
    std::unique_ptr<engine::Group> getWidgetButton(const std::string& label, double x, double y, double ax,
                                                   double ay, double width, double height,
                                                   const std::string& font, double fontSize,
                                                   const Colour& labelColour, const Colour& fill,
                                                   const Colour& frame, TouchListener listener) const;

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
