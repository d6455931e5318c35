// SPDX-License-Identifier: MIT
#include "engine/native/TextField.h"

#include "engine/native/NativeLayer.h"

#include <algorithm>

namespace velmora::engine {

TextField::TextField(NativeLayer& layer, std::string name)
    : NativeObject(layer)
    , m_name(std::move(name))
{
}

void TextField::setText(std::string text)
{
    m_text = std::move(text);
    changed();
}

void TextField::setPlaceholder(std::string placeholder)
{
    m_placeholder = std::move(placeholder);
    changed();
}

void TextField::setInputType(TextInputType type)
{
    m_inputType = type;
    changed();
}

void TextField::setSecure(bool secure)
{
    m_secure = secure;
    changed();
}

void TextField::setAlign(TextAlign align)
{
    m_align = align;
    changed();
}

void TextField::setFont(std::string name, double size)
{
    m_fontName = std::move(name);
    m_fontSize = size;
    changed();
}

void TextField::setTextColor(Color color)
{
    m_textColor = color;
    changed();
}

void TextField::setHasBackground(bool background)
{
    m_background = background;
    changed();
}

void TextField::setEnabled(bool enabled)
{
    m_enabled = enabled;
    if (!enabled && hasFocus())
        m_layer.setKeyboardFocus(nullptr);
    changed();
}

bool TextField::hasFocus() const
{
    return m_layer.keyboardFocus() == this;
}

bool TextField::accepts(const std::string& text) const
{
    if (m_inputType == TextInputType::Number)
        return std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
    // One line: a return ends editing, it is never part of the text.
    return text.find_first_of("\r\n") == std::string::npos;
}

bool TextField::type(const std::string& text)
{
    if (!isShown() || !m_enabled || !accepts(text))
        return false;
    if (!hasFocus()) {
        m_layer.setKeyboardFocus(this);
        // A listener may refuse the focus (hide the field, move the focus away) or remove the field.
        if (!hasFocus() || isRemoved())
            return false;
    }
    if (text == m_text)
        return true;
    std::string previous = std::exchange(m_text, text);
    changed();
    notify(TextFieldPhase::Editing, std::move(previous));
    return true;
}

bool TextField::submit()
{
    if (!hasFocus())
        return false;
    notify(TextFieldPhase::Submitted);
    return true;
}

void TextField::notify(TextFieldPhase phase, std::string previous)
{
    if (!m_listener)
        return;
    // A copy: the listener may replace itself. The field outlives the call (removal is deferred).
    const Listener listener = m_listener;
    listener(TextFieldEvent{phase, *this, m_text, std::move(previous)});
}

} // namespace velmora::engine
