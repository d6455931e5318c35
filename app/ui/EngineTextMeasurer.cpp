// SPDX-License-Identifier: MIT
#include "app/ui/EngineTextMeasurer.h"

#include "engine/display/Text.h"

namespace velmora::app {

// Builds a temporary engine text object for each call and returns its width, without keeping it.
double EngineTextMeasurer::width(std::string_view text, const std::string& font, double fontSize) const
{
    return engine::Text(m_fonts, std::string(text), font, fontSize).width();
}

} // namespace velmora::app
