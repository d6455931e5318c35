// SPDX-License-Identifier: MIT
#pragma once

#include "app/core/text/TextMeasurer.h"

#include <string>
#include <string_view>
#include <vector>

namespace velmora::app {

/// `stringHelper`: splitting paths and fitting texts into a width. Texts are UTF-8 bytes; lengths
/// count bytes.
namespace stringHelper {

/// The non-empty pieces between separators, in order.
std::vector<std::string> extractCSV(std::string_view text, char separator);

/// The text to show in at most `maxWidth`: the text with one space added when it fits, else the
/// longest candidate that fits of the text shortened character by character with "..." (never cutting
/// a character in half). When nothing fits, the last, shortest candidate.
std::string newTextConstrained(std::string_view text, double maxWidth, const std::string& font,
                               double fontSize, const TextMeasurer& measurer);

} // namespace stringHelper
} // namespace velmora::app
