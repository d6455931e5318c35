// SPDX-License-Identifier: MIT
#pragma once

#include "engine/display/Color.h"
#include "engine/display/Geometry.h"

#include <functional>
#include <memory>
#include <string>

namespace velmora::app {

/// The editing phases a native text field reports; `Editing` carries the field's whole new text.
enum class TextFieldPhase { Began, Editing, Ended, Submitted, Cancelled };

struct TextFieldInput {
    TextFieldPhase phase = TextFieldPhase::Editing;
    std::string text;
};

/// How a native text field is made.
struct TextFieldSpec {
    /// The field's name, by which the driver types into it.
    std::string name;
    std::string placeholder;
    /// Hides what is typed.
    bool secure = false;
    /// "default" or "number".
    std::string inputType = "default";
    /// "left", "center" or "right".
    std::string align = "left";
    double fontSize = 14;
    engine::Color textColor{0, 0, 0, 1};
    /// Where it lies, in content units; outside the visible area for a field an input box mirrors.
    engine::Bounds frame;
    bool hasBackground = true;
};

/// A native one-line text field, as the interface pieces use one: a text, the editing events, and
/// the keyboard focus. The platform's field sits outside the visible area when an input box draws
/// the text itself.
class NativeTextField {
public:
    using Listener = std::function<void(const TextFieldInput&)>;

    virtual ~NativeTextField() = default;
    virtual std::string text() const = 0;
    /// Sets the text without reporting an edit.
    virtual void setText(std::string text) = 0;
    virtual void setListener(Listener listener) = 0;
    virtual void setKeyboardFocus(bool focused) = 0;
    virtual bool hasKeyboardFocus() const = 0;
};

/// Makes native text fields: the engine's in the app, plain objects without a window.
class NativeTextFields {
public:
    virtual ~NativeTextFields() = default;
    virtual std::unique_ptr<NativeTextField> createTextField(const TextFieldSpec& spec) = 0;
};

/// A text field without a window: typing is simulated, and the field reports its phases as a
/// platform field does (focus begins editing, every change reports the whole text).
class LocalTextField : public NativeTextField {
public:
    explicit LocalTextField(TextFieldSpec spec)
        : m_spec(std::move(spec))
    {
    }

    const TextFieldSpec& spec() const { return m_spec; }
    const std::string& name() const { return m_spec.name; }
    std::string text() const override { return m_text; }
    void setText(std::string text) override { m_text = std::move(text); }
    void setListener(Listener listener) override { m_listener = std::move(listener); }
    void setKeyboardFocus(bool focused) override;
    bool hasKeyboardFocus() const override { return m_focused; }

    /// The customer changes the text to `text` (editing begins first when the field had no focus).
    void type(const std::string& text);
    /// The return key.
    void submit();
    /// Editing ends without the return key (the focus goes elsewhere).
    void endEditing();

private:
    void report(TextFieldPhase phase);

    TextFieldSpec m_spec;
    std::string m_text;
    Listener m_listener;
    bool m_focused = false;
};

/// Plain text fields for runs without a window; remembers the last one made.
class LocalTextFields : public NativeTextFields {
public:
    std::unique_ptr<NativeTextField> createTextField(const TextFieldSpec& spec) override;
    LocalTextField* last() const { return m_last; }

private:
    LocalTextField* m_last = nullptr;
};

} // namespace velmora::app
