// SPDX-License-Identifier: MIT
#include "app/ui/NativeTextField.h"

namespace velmora::app {

// Simulates a platform text field in memory: typing, focus changes and the return key all pass
// through report, which hands the phase and the current text to the listener. Setting the focus
// twice reports once, and submit reports nothing without focus.
void LocalTextField::report(TextFieldPhase phase)
{
    if (m_listener) {
        // A copy: the listener may replace itself.
        const Listener listener = m_listener;
        listener({phase, m_text});
    }
}

void LocalTextField::setKeyboardFocus(bool focused)
{
    if (focused == m_focused)
        return;
    m_focused = focused;
    report(focused ? TextFieldPhase::Began : TextFieldPhase::Ended);
}

void LocalTextField::type(const std::string& text)
{
    // An unfocused field first reports Began, still with the old text.
    setKeyboardFocus(true);
    m_text = text;
    report(TextFieldPhase::Editing);
}

void LocalTextField::submit()
{
    if (m_focused)
        report(TextFieldPhase::Submitted);
}

void LocalTextField::endEditing()
{
    setKeyboardFocus(false);
}

std::unique_ptr<NativeTextField> LocalTextFields::createTextField(const TextFieldSpec& spec)
{
    auto field = std::make_unique<LocalTextField>(spec);
    // The caller owns the field, so this pointer is good only while the caller keeps it.
    m_last = field.get();
    return field;
}

} // namespace velmora::app
