// SPDX-License-Identifier: MIT
#include "app/screens/PlaceCodeInput.h"

#include "app/core/Properties.h"
#include "engine/display/RoundedRect.h"
#include "engine/display/Text.h"

namespace velmora::app {

namespace {
// Keeps the typed value apart from the text on display, so the placeholder never reaches
// getValue() or text(). setText() is the one place that changes the value, and it updates the
// shown text and its colour along with it.
constexpr double TextSize = 25;
constexpr engine::Color PlaceholderColour{0.55, 0.55, 0.55, 1};
constexpr engine::Color ValueColour{0, 0, 0, 1};
} // namespace

PlaceCodeInput::PlaceCodeInput(const engine::FontRegistry& fonts, double width, double height)
{
    setId(FieldName);
    auto* background = create<engine::RoundedRect>(width, height, 5);
    background->setId("placeCodeBackground");
    background->setFillColor({1, 1, 1, 0});
    background->setHitTestable(true);
    m_shown = create<engine::Text>(fonts, Placeholder, Properties::regularFont, TextSize);
    m_shown->setId("placeCodeText");
    m_shown->setAlign(engine::TextAlign::Center);
    m_shown->setFillColor(PlaceholderColour);
}

std::optional<std::string> PlaceCodeInput::getValue() const
{
    return m_value.empty() ? std::nullopt : std::optional<std::string>(m_value);
}

bool PlaceCodeInput::setText(std::string value)
{
    // False means the box is disabled and nothing changed. An empty value is accepted and brings
    // the grey placeholder back.
    if (!m_enabled)
        return false;
    m_value = std::move(value);
    // Reads m_value, because the parameter has been moved from by now.
    m_shown->setText(m_value.empty() ? Placeholder : m_value);
    m_shown->setFillColor(m_value.empty() ? PlaceholderColour : ValueColour);
    return true;
}

} // namespace velmora::app
