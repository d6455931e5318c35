// SPDX-License-Identifier: MIT
#pragma once

#include "engine/display/Group.h"

#include <optional>
#include <string>

namespace velmora::engine {
class FontRegistry;
class Text;
} // namespace velmora::engine

namespace velmora::app {

/// The shop code dialog's input box: a value shown black, centred, at size 25, the placeholder while
/// it is empty, over a white rounded rectangle that is fully transparent but still touchable. Text
/// reaches it through setText() (the driver's "type" command names it "placeCode") while it is
/// enabled.
class PlaceCodeInput : public engine::Group {
public:
    static constexpr const char* FieldName = "placeCode";
    static constexpr const char* Placeholder = "(pizza code)";

    PlaceCodeInput(const engine::FontRegistry& fonts, double width, double height);

    std::string kind() const override { return "textField"; }
    std::string text() const override { return m_value; }

    /// `getValue`: the typed text, or nothing while the box is empty.
    std::optional<std::string> getValue() const;
    /// As typing would; ignored while the box is disabled.
    bool setText(std::string value);
    void setEnabled(bool enabled) { m_enabled = enabled; }
    bool isEnabled() const { return m_enabled; }

private:
    engine::Text* m_shown = nullptr;
    std::string m_value;
    bool m_enabled = true;
};

} // namespace velmora::app
