// SPDX-License-Identifier: MIT
#include "app/ui/UI.h"

#include "app/ui/UiContext.h"
#include "engine/display/Group.h"
#include "engine/display/Image.h"
#include "engine/display/Rect.h"
#include "engine/display/RoundedRect.h"
#include "engine/display/Stage.h"
#include "engine/display/Text.h"
#include "engine/native/NativeLayer.h"
#include "engine/widgets/Scrollable.h"

namespace velmora::app {

namespace {
// Each call builds one element, sets it up from its arguments and hands it to the caller, keeping
// no record of it. Fonts, images, the stage and the native layer are fetched through the shared
// context. Single shapes are placed by their own anchor, while composite ones put the group's
// origin at the given point and shift the children around it. A button is the one element with
// behaviour of its own: it takes the focus of a touch, may give it up to an enclosing list, and
// passes what happened to its listener.
constexpr double FrameWidth = 1;
constexpr double ButtonCornerRadius = 6;

// Matching is exact and case-sensitive; every other value, the empty string included, means left.
engine::TextAlign alignOf(const std::string& alignment)
{
    if (alignment == "center")
        return engine::TextAlign::Center;
    if (alignment == "right")
        return engine::TextAlign::Right;
    return engine::TextAlign::Left;
}

// Groups are not moved by anchors: their children are placed around the point instead.
engine::Point centreFor(double ax, double ay, double width, double height)
{
    // The result is the centre of the content relative to the group's origin. With ax = 0 and a
    // width of 100 it is x = 50, so the left edge falls on the origin; ax = 1 gives -50 and ax =
    // 0.5 gives 0.
    return {(0.5 - ax) * width, (0.5 - ay) * height};
}
} // namespace

std::unique_ptr<engine::Rect> UI::getRect(double x, double y, double ax, double ay, double width,
                                          double height, const std::optional<engine::Color>& fill,
                                          double opacity) const
{
    auto rect = std::make_unique<engine::Rect>(width, height);
    rect->setAnchor(ax, ay);
    rect->setPosition(x, y);
    // With no fill given, the rectangle keeps the colour it was constructed with.
    if (fill)
        rect->setFillColor(*fill);
    rect->setAlpha(opacity);
    return rect;
}

engine::NativeHandle<engine::TextField> UI::getTxtFld(double x, double y, double ax, double ay, double width,
                                                      double height, const std::string& placeholder,
                                                      const std::string& alignment, bool backgroundShown,
                                                      engine::TextField::Listener listener,
                                                      double fontSize) const
{
    engine::TextField& field = m_ui.natives().createTextField(placeholder);
    field.setPlaceholder(placeholder);
    // Only this exact spelling turns on secure entry, so a translated or reworded placeholder
    // gives a plain field.
    field.setSecure(placeholder == "Password");
    field.setInputType(engine::TextInputType::Default);
    // The empty string is replaced here because alignOf would otherwise turn it into left.
    field.setAlign(alignOf(alignment.empty() ? "center" : alignment));
    field.setFont(Properties::regularFont, fontSize);
    field.setTextColor({0, 0, 0, 1});
    field.setHasBackground(backgroundShown);
    // A native object is placed by its centre.
    field.setPosition(x + (0.5 - ax) * width, y + (0.5 - ay) * height);
    field.setSize(width, height);
    field.setListener(std::move(listener));
    return engine::NativeHandle<engine::TextField>(field);
}

std::unique_ptr<engine::Text> UI::getTxt(const std::string& text, double x, double y, double ax, double ay,
                                         double width, double height, const std::string& alignment,
                                         const engine::Color& colour, const std::string& font,
                                         double fontSize) const
{
    auto t = std::make_unique<engine::Text>(m_ui.fonts(), text, font, fontSize);
    t->setWrapWidth(width);
    t->setMaxHeight(height);
    t->setAlign(alignOf(alignment));
    t->setFillColor(colour);
    t->setAnchor(ax, ay);
    t->setPosition(x, y);
    return t;
}

std::unique_ptr<engine::Image> UI::getImg1(const std::string& file, double x, double y, double ax, double ay,
                                           double width, double height) const
{
    auto image = std::make_unique<engine::Image>(m_ui.stage().images(), file, width, height);
    image->setAnchor(ax, ay);
    image->setPosition(x, y);
    return image;
}

std::unique_ptr<engine::Group> UI::getRoundRectWithImg(const std::string& file, double x, double y, double ax,
                                                       double ay, double width, double height, double radius,
                                                       const engine::Color& fill,
                                                       const engine::Color& frame) const
{
    // Three layers of the same centre, bottom to top: the filled face, the optional picture and an
    // unfilled border. The order of creation is the order of drawing, so the border has to come
    // last to stay visible over the picture.
    auto group = std::make_unique<engine::Group>();
    group->setPosition(x, y);
    const engine::Point c = centreFor(ax, ay, width, height);
    auto* face = group->create<engine::RoundedRect>(width, height, radius);
    face->setPosition(c.x, c.y);
    face->setFillColor(fill);
    if (!file.empty()) {
        // The picture is smaller by one frame width on each side: a box of 100 by 60 gets a
        // picture of 98 by 58.
        auto* picture = group->create<engine::Image>(m_ui.stage().images(), file, width - 2 * FrameWidth,
                                                     height - 2 * FrameWidth);
        picture->setPosition(c.x, c.y);
    }
    auto* border = group->create<engine::RoundedRect>(width, height, radius);
    border->setPosition(c.x, c.y);
    // Without a transparent fill this top layer would hide the picture and the face.
    border->setFillColor(engine::Color::transparent());
    border->setStrokeColor(frame);
    border->setStrokeWidth(FrameWidth);
    return group;
}

std::unique_ptr<engine::Group>
UI::getWidgetButton(const std::string& label, double x, double y, double ax, double ay, double width,
                    double height, const std::string& font, double fontSize, const engine::Color& labelColour,
                    const engine::Color& fill, const engine::Color& frame, TouchListener listener) const
{
    auto button = std::make_unique<engine::Group>();
    // The id is the label as passed in, so buttons with equal labels also share an id.
    button->setId(label);
    button->setPosition(x, y);
    const engine::Point c = centreFor(ax, ay, width, height);
    auto* face = button->create<engine::RoundedRect>(width, height, ButtonCornerRadius);
    face->setPosition(c.x, c.y);
    face->setFillColor(fill);
    face->setStrokeColor(frame);
    face->setStrokeWidth(FrameWidth);
    auto* text = button->create<engine::Text>(m_ui.fonts(), label, font, fontSize);
    text->setFillColor(labelColour);
    text->setPosition(c.x, c.y);
    // The button follows a touch that began on it to its end, wherever the finger goes.
    // In a scroll view, a press that turns into a drag scrolls the view: the listener sees the touch
    // end as cancelled.
    button->setTouchHandler([&stage = m_ui.stage(), self = button.get(),
                             listener = std::move(listener)](const engine::TouchEvent& event) {
        // The event arrives as const, so a copy carries the phase that the listener is told; the
        // list above is still asked with the event as it came.
        engine::TouchEvent delivered = event;
        if (event.phase == engine::TouchPhase::Began) {
            // The focus is kept per touch id, so two fingers are followed independently.
            stage.setFocus(self, event.id);
        } else if (event.phase == engine::TouchPhase::Moved && stage.focus(event.id) == self) {
            // Only a move of a touch this button still holds is offered to the list. If there is
            // no enclosing list, or it declines, the listener gets the ordinary move. If it
            // accepts, the same move reaches the listener as Cancelled, which is its cue to drop
            // any pressed state without acting.
            if (auto* list = engine::enclosingScrollable(*self); list && list->takeFocus(event))
                delivered.phase = engine::TouchPhase::Cancelled;
        }
        if (listener)
            listener(delivered);
        // The touch counts as handled even when no listener was given.
        return true;
    });
    return button;
}

std::unique_ptr<engine::ScrollView>
UI::getScrollview(double left, double top, double width, double height, bool horizontalScrollDisabled,
                  bool verticalScrollDisabled, engine::ScrollView::Listener listener, bool bounce) const
{
    engine::ScrollView::Options options;
    options.left = left;
    options.top = top;
    options.width = width;
    options.height = height;
    options.backgroundColor = engine::Color::gray(0.95);
    options.horizontalScrollDisabled = horizontalScrollDisabled;
    options.verticalScrollDisabled = verticalScrollDisabled;
    options.bounce = bounce;
    // The margin comes from Properties::H and not from the height argument, so a short view gets
    // the same margin as a tall one.
    options.bottomMargin = 0.1 * Properties::H;
    options.listener = std::move(listener);
    return std::make_unique<engine::ScrollView>(m_ui.stage(), std::move(options));
}

} // namespace velmora::app
