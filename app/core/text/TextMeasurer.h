// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include <string_view>

namespace velmora::app {

/// Measures the width of a text as a text display object of the given font and size would show it,
/// in content units.
class TextMeasurer {
public:
    virtual ~TextMeasurer() = default;
    virtual double width(std::string_view text, const std::string& font, double fontSize) const = 0;
};

} // namespace velmora::app
