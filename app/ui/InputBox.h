// SPDX-License-Identifier: MIT
#pragma once

#include "engine/display/Color.h"
#include "engine/display/Group.h"
#include "engine/native/NativeHandle.h"
#include "engine/native/TextField.h"
#include "engine/runtime/Transitions.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace velmora::engine {
class Runtime;
class Text;
} // namespace velmora::engine

namespace velmora::app {

class UiContext;

/// `inputBox`: a one-line text entry. The characters go into a native text field outside the visible
/// area; the box draws them itself, shows a placeholder while empty and refuses a change that would
/// need a second line. When editing starts on a box out of view (low on the screen, where the
/// keyboard comes, or above the top once the screens have slid), every screen slides once until the
/// box is in view; a box already in view leaves the screens where they stand, and they slide back
/// when editing ends. While editing, the background shows at half the opacity its caller gave it.
class InputBox : public engine::Group {
public:
    enum class Align { Left, Center };

    struct Options {
        int id = 0;
        std::optional<double> x;
        std::optional<double> y;
        /// Width of the text; height of the box.
        double width = 0;
        double height = 0;
        /// The caller's background (a rounded rectangle); its touches open the keyboard.
        std::unique_ptr<engine::DisplayObject> backgroundObject;
        std::string placeholder;
        /// The native field's name, by which the driver types into it; the placeholder when empty.
        std::string name;
        std::string text;
        double fontSize = 14;
        engine::Color fontColor{0, 0, 0, 1};
        double textX = 30;
        Align fontAlign = Align::Left;
        std::function<void(const std::string&)> onSubmit;
        /// The return key ended editing; called after onSubmit.
        std::function<void()> onReturn;
        bool disabled = false;
    };

    /// Where an edit that starts below this fraction of the content height...
    static constexpr double SlideThreshold = 0.45;
    /// ...brings the text to.
    static constexpr double SlideTarget = 0.35;
    /// A text above this fraction of the content height is under the top bar, out of view.
    static constexpr double VisibleTop = 0.12;
    static constexpr double SlideTime = 250;
    static constexpr double TapSlop = 10;
    static constexpr double EditingBackgroundAlpha = 0.5;
    static constexpr double PlaceholderAlpha = 0.5;

    InputBox(UiContext& ui, Options options);
    ~InputBox() override;

    std::string kind() const override { return "inputBox"; }

    /// Nothing while the placeholder shows or the text is empty; otherwise the field's text.
    std::optional<std::string> getValue() const;
    /// true: ignore the field's input and touches on the background; false: listen again.
    void setState(bool disabled);
    bool isDisabled() const { return m_disabled; }

    int boxId() const { return m_boxId; }
    bool isShowingPlaceholder() const { return m_showingPlaceholder; }
    /// The text drawn in the box (the placeholder while it shows).
    std::string drawnText() const;
    /// The hidden field; it leaves the native layer with the box (nullptr once the layer is gone).
    engine::TextField* field() const { return m_field.get(); }
    /// Closes the keyboard when this box has it; editing ends.
    void dropKeyboardFocus();

private:
    void onInput(const engine::TextFieldEvent& input);
    void beginEditing();
    void change(const std::string& text);
    void endEditing(bool submitted);
    void showPlaceholder();
    void showTyped(const std::string& text);
    double measure(const std::string& text) const;
    bool handleBackgroundTouch(const engine::TouchEvent& event);

    UiContext& m_ui;
    engine::Runtime& m_runtime;
    int m_boxId;
    double m_width;
    double m_fontSize;
    engine::Color m_fontColor;
    std::string m_placeholder;
    std::function<void(const std::string&)> m_onSubmit;
    std::function<void()> m_onReturn;
    engine::DisplayObject* m_background = nullptr;
    /// The caller's opacity of the background: editing dims it, ending restores it, so a box
    /// drawn fully transparent stays so in every phase.
    double m_backgroundAlpha = 1;
    engine::Text* m_text = nullptr;
    engine::NativeHandle<engine::TextField> m_field;
    bool m_showingPlaceholder = false;
    bool m_disabled = false;
    bool m_editing = false;
    std::vector<double> m_heights;
    std::optional<double> m_lastHeight;
    std::optional<engine::Point> m_touchStart;
    engine::TransitionId m_slide = 0;
};

} // namespace velmora::app
