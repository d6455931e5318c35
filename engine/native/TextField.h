// SPDX-License-Identifier: MIT
#pragma once

#include "engine/display/Color.h"
#include "engine/display/Text.h"
#include "engine/native/NativeObject.h"

#include <functional>
#include <string>

namespace velmora::engine {

class TextField;

/// Default: any text; Number: digits only (the phone shows its number pad).
enum class TextInputType { Default, Number };

/// Editing began (the field got the keyboard focus), the text changed while editing, editing
/// ended (the focus went elsewhere), or the return key was pressed.
enum class TextFieldPhase { Began, Editing, Ended, Submitted };

struct TextFieldEvent {
    TextFieldPhase phase;
    TextField& field;
    std::string text;
    /// The text before the change (Editing only).
    std::string previousText;
};

/// A native one-line text field. Setting the text from code sends no event; what a person at
/// the keyboard does (type(), submit(), and in a window the field's own widget) sends the editing
/// events to the listener.
class TextField : public NativeObject {
public:
    using Listener = std::function<void(const TextFieldEvent&)>;

    const std::string& name() const { return m_name; }
    void setName(std::string name) { m_name = std::move(name); }

    const std::string& text() const { return m_text; }
    void setText(std::string text);
    const std::string& placeholder() const { return m_placeholder; }
    void setPlaceholder(std::string placeholder);

    TextInputType inputType() const { return m_inputType; }
    void setInputType(TextInputType type);
    /// Secure entry shows dots instead of what is typed.
    bool isSecure() const { return m_secure; }
    void setSecure(bool secure);
    TextAlign align() const { return m_align; }
    void setAlign(TextAlign align);

    const std::string& fontName() const { return m_fontName; }
    double fontSize() const { return m_fontSize; }
    /// The font name as the stage's font registry knows it; size in content units.
    void setFont(std::string name, double size);
    const Color& textColor() const { return m_textColor; }
    void setTextColor(Color color);
    /// Without a background the field is only its text, over whatever is drawn below.
    bool hasBackground() const { return m_background; }
    void setHasBackground(bool background);

    /// A disabled field takes no focus and no typing.
    bool isEnabled() const { return m_enabled; }
    void setEnabled(bool enabled);
    bool hasFocus() const;

    void setListener(Listener listener) { m_listener = std::move(listener); }

    /// Whether the text is one this field's keyboard can type.
    bool accepts(const std::string& text) const;
    /// Types the whole new text, as a person would: takes the keyboard focus first (editing
    /// began) when the field has not got it, then reports the change (editing). False, with
    /// nothing changed, when the field is not shown, disabled, or its keyboard cannot type that.
    bool type(const std::string& text);
    /// Presses the return key; false when the field has not got the focus.
    bool submit();

private:
    friend class NativeLayer;
    TextField(NativeLayer& layer, std::string name);

    void notify(TextFieldPhase phase, std::string previous = {});

    std::string m_name;
    std::string m_text;
    std::string m_placeholder;
    TextInputType m_inputType = TextInputType::Default;
    bool m_secure = false;
    TextAlign m_align = TextAlign::Left;
    std::string m_fontName;
    double m_fontSize = 14;
    Color m_textColor{0, 0, 0, 1};
    bool m_background = true;
    bool m_enabled = true;
    Listener m_listener;
};

} // namespace velmora::engine
