// SPDX-License-Identifier: MIT
#include "app/ui/EngineTextFields.h"

#include "app/core/Properties.h"
#include "engine/native/NativeLayer.h"

namespace velmora::app {

namespace {

// Adapts the engine's native text fields to the interface that the app's pieces use.
// createTextField() configures a field in the native layer and wraps it in an object whose
// destruction removes it. The layer may drop the field first, so each wrapper call looks it up
// through field() and does nothing, or returns an empty result, once it is gone. Alignments other
// than "center" and "right" fall back to left.
engine::TextAlign alignOf(const std::string& align)
{
    if (align == "center")
        return engine::TextAlign::Center;
    if (align == "right")
        return engine::TextAlign::Right;
    return engine::TextAlign::Left;
}

// The switch has no default; the final return covers a value outside the four enumerators.
TextFieldPhase phaseOf(engine::TextFieldPhase phase)
{
    switch (phase) {
    case engine::TextFieldPhase::Began:
        return TextFieldPhase::Began;
    case engine::TextFieldPhase::Editing:
        return TextFieldPhase::Editing;
    case engine::TextFieldPhase::Ended:
        return TextFieldPhase::Ended;
    case engine::TextFieldPhase::Submitted:
        return TextFieldPhase::Submitted;
    }
    return TextFieldPhase::Editing;
}

/// Owns its engine field: the field leaves the layer when the piece that made it goes.
class EngineTextField : public NativeTextField {
public:
    EngineTextField(engine::NativeLayer& layer, engine::TextField& field)
        : m_layer(layer)
        , m_field(field)
        , m_alive(field.lifetime())
    {
    }

    ~EngineTextField() override
    {
        if (engine::TextField* f = field()) {
            // The listener is cleared first, so that giving up focus or removing the field cannot
            // call back into the owner being torn down.
            f->setListener({});
            if (m_layer.keyboardFocus() == f)
                m_layer.setKeyboardFocus(nullptr);
            f->removeSelf();
        }
    }

    std::string text() const override
    {
        const engine::TextField* f = field();
        return f ? f->text() : std::string();
    }

    void setText(std::string text) override
    {
        if (engine::TextField* f = field())
            f->setText(std::move(text));
    }

    void setListener(Listener listener) override
    {
        engine::TextField* f = field();
        if (!f)
            return;
        // An empty listener must be passed on as empty: wrapped in the lambda below it would look
        // set, and calling it would throw std::bad_function_call.
        if (!listener) {
            f->setListener({});
            return;
        }
        f->setListener([listener = std::move(listener)](const engine::TextFieldEvent& event) {
            listener(TextFieldInput{phaseOf(event.phase), event.text});
        });
    }

    void setKeyboardFocus(bool focused) override
    {
        engine::TextField* f = field();
        if (!f)
            return;
        if (focused)
            m_layer.setKeyboardFocus(f);
        else if (m_layer.keyboardFocus() == f)
            m_layer.setKeyboardFocus(nullptr);
    }

    bool hasKeyboardFocus() const override
    {
        const engine::TextField* f = field();
        return f && f->hasFocus();
    }

private:
    // The expiry test comes first: m_field is a plain reference and may be asked isRemoved() only
    // while its object still exists.
    engine::TextField* field() const { return m_alive.expired() || m_field.isRemoved() ? nullptr : &m_field; }

    engine::NativeLayer& m_layer;
    engine::TextField& m_field;
    std::weak_ptr<const void> m_alive;
};

} // namespace

std::unique_ptr<NativeTextField> EngineTextFields::createTextField(const TextFieldSpec& spec)
{
    engine::TextField& field = m_layer.createTextField(spec.name);
    field.setPlaceholder(spec.placeholder);
    field.setSecure(spec.secure);
    field.setInputType(spec.inputType == "number" ? engine::TextInputType::Number
                                                  : engine::TextInputType::Default);
    field.setAlign(alignOf(spec.align));
    field.setFont(Properties::regularFont, spec.fontSize);
    field.setTextColor(spec.textColor);
    field.setHasBackground(spec.hasBackground);
    // The field is positioned by its centre, not by the frame's corner.
    const engine::Point centre = spec.frame.center();
    field.setPosition(centre.x, centre.y);
    field.setSize(spec.frame.width, spec.frame.height);
    return std::make_unique<EngineTextField>(m_layer, field);
}

} // namespace velmora::app
