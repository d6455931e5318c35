// SPDX-License-Identifier: MIT
#pragma once

#include "engine/display/Group.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <variant>

namespace velmora::app {

class UiContext;

/// What a button does when released: nothing, a function, or the name of an application event to
/// dispatch (with no fields).
using ButtonCallback = std::variant<std::monostate, std::function<void()>, std::string>;

/// Runs a button callback: calls the function or dispatches the event of that name.
void runButtonCallback(UiContext& ui, const ButtonCallback& callback);

/// `simpleButton`: the push button every screen is built from. The button is the group that holds
/// its pictures, bottom to top: the pressed picture (hidden while released), the released picture,
/// the optional content picture and the optional touch circle.
///
/// A touch that begins on the button is followed to its end, wherever the finger goes; it runs the
/// callback when it ends less than the tolerance (half the button's width plus 50) from the button's
/// centre, horizontally and vertically. While deactivated the button lets touches through.
class SimpleButton : public engine::Group {
public:
    struct Options {
        /// Picture of the released button (a frame name, or a file with w and h).
        std::string active;
        /// Picture of the pressed button; empty or equal to `active`: one picture, tinted when pressed.
        std::string inactive;
        /// With `segmented`: the ready object that stands alone in place of both pictures.
        std::unique_ptr<engine::DisplayObject> activeObject;
        std::string content;
        ButtonCallback callback;
        /// When given, the pictures are files loaded at w × h instead of sheet frames.
        std::optional<double> w;
        std::optional<double> h;
        /// Adds a transparent touchable circle of radius (active width × (0.5 + touchArea)).
        std::optional<double> touchArea;
        bool segmented = false;
    };

    /// The three frames of the combobox sheet of a stretchable button, and its requested width.
    struct SegmentedOptions {
        std::string segment1;
        std::string segment2;
        std::string segment3;
        double width = 0;
        ButtonCallback callback;
    };

    static constexpr double ToleranceMargin = 50;
    static constexpr double PressedAlpha = 0.8;

    SimpleButton(UiContext& ui, Options options);
    ~SimpleButton() override;

    /// `segmented`: a stretchable button of three pieces at half their frame size; the middle piece
    /// is the requested width minus the caps' on-screen widths before the halving.
    static std::unique_ptr<SimpleButton> segmented(UiContext& ui, SegmentedOptions options);

    std::string kind() const override { return "button"; }

    void activate() { m_activated = true; }
    /// Ignores touches from now on; a touch being followed is dropped without running the callback.
    void deactivate();
    bool isActivated() const { return m_activated; }
    bool isShownPressed() const { return m_shownPressed; }
    double tolerance() const { return m_tolerance; }

private:
    bool handleTouch(const engine::TouchEvent& event);
    bool isInside(double x, double y) const;
    void showPressed(bool pressed);
    void release();

    UiContext& m_ui;
    ButtonCallback m_callback;
    engine::DisplayObject* m_activePicture = nullptr;
    engine::DisplayObject* m_inactivePicture = nullptr;
    bool m_segmented = false;
    bool m_activated = true;
    std::optional<int> m_trackedTouch;
    bool m_shownPressed = false;
    double m_tolerance = 0;
    engine::Point m_reference;
};

} // namespace velmora::app
