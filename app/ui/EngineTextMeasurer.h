// SPDX-License-Identifier: MIT
#pragma once

#include "app/core/text/TextMeasurer.h"

namespace velmora::engine {
class FontRegistry;
}

namespace velmora::app {

/// Measures texts with the engine's own text objects, so a measured width is the width a text
/// display object of that font and size shows.
class EngineTextMeasurer : public TextMeasurer {
public:
    explicit EngineTextMeasurer(const engine::FontRegistry& fonts)
        : m_fonts(fonts)
    {
    }

    double width(std::string_view text, const std::string& font, double fontSize) const override;

private:
    const engine::FontRegistry& m_fonts;
};

} // namespace velmora::app
