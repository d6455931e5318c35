// SPDX-License-Identifier: MIT
#pragma once

#include "engine/display/Group.h"
#include "engine/display/ObjectRef.h"
#include "engine/display/Touch.h"

#include <functional>
#include <string>

namespace velmora::app {

class InputBox;
class UiContext;

/// `dialogPlaceCode`: the dialog in which the customer types a shop code, over a faint touch shield
/// that stays for as long as the dialog exists (also while its other parts are hidden).
///
/// OK holds a press that began on it until the press ends, wherever the finger goes, and reads the
/// box at every phase. An empty box hides the dialog and reports it at once, already when the press
/// begins. Otherwise the code, in lower case, is submitted when the press ends or is cancelled, and
/// the dialog hides. The return key in the box does what a whole press on OK does.
class DialogPlaceCode {
public:
    struct Actions {
        std::function<void(const std::string& code)> submit;
        std::function<void()> empty;
    };

    static constexpr const char* FramePicture = "large/popup_keycode.png";
    static constexpr double FrameWidth = 274;
    static constexpr double FrameHeight = 129.5;

    /// `new`: builds the dialog into `parent`, visible and with its box enabled.
    DialogPlaceCode(UiContext& ui, engine::Group& parent, Actions actions);
    /// Takes its parts out of the parent, if they are still there, and with them the touches that
    /// lead to its actions.
    ~DialogPlaceCode();
    DialogPlaceCode(const DialogPlaceCode&) = delete;
    DialogPlaceCode& operator=(const DialogPlaceCode&) = delete;

    /// Shows the parts again at the centre of the visible area, enables the box and hides the
    /// waiting dialog.
    void show();
    /// Hides the parts (not the shield), moves them to the top, disables the box.
    void hide();

    bool isShown() const;
    InputBox& input() { return *m_input; }

    /// The name of the box's text field (the driver types into it by this name).
    static constexpr const char* FieldName = "placeCode";
    static constexpr const char* Placeholder = "(pizza code)";

private:
    bool onOk(const engine::TouchEvent& event);
    /// Reads the box as OK does at one phase of its press: an empty box is reported; otherwise the
    /// keyboard closes, and with `submits` (the press ends, or the return key) the code goes.
    void confirm(bool submits);

    UiContext& m_ui;
    Actions m_actions;
    engine::ObjectRef<engine::DisplayObject> m_shield;
    engine::ObjectRef<engine::DisplayObject> m_ok;
    engine::ObjectRef<engine::Group> m_parts;
    InputBox* m_input = nullptr;
};

/// The code as it is verified: lower case, otherwise as typed.
std::string shopCodeOf(const std::string& typed);

} // namespace velmora::app
