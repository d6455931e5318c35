// SPDX-License-Identifier: MIT
#include "app/core/text/StringHelper.h"

#include "engine/text/Utf8.h"

namespace velmora::app::stringHelper {

std::vector<std::string> extractCSV(std::string_view text, char separator)
{
    std::vector<std::string> pieces;
    std::size_t position = 0;
    while (position <= text.size()) {
        const std::size_t found = text.find(separator, position);
        const std::size_t end = found == std::string_view::npos ? text.size() : found;
        if (end > position)
            pieces.emplace_back(text.substr(position, end - position));
        if (found == std::string_view::npos)
            break;
        position = found + 1;
    }
    return pieces;
}

namespace {

/// How many bytes to drop after keeping `kept` bytes of `t`: the whole character that ends there.
/// One for a byte below 128 and two for a two-byte letter; a longer character is dropped whole
/// too, so no candidate ends in a torn character.
std::size_t stepBefore(std::string_view t, std::size_t kept)
{
    if (kept == 0)
        return 1;
    const auto last = static_cast<unsigned char>(t[kept - 1]);
    if (last < 0x80)
        return 1;
    std::size_t start = kept - 1;
    while (start > 0 && engine::utf8::isContinuation(static_cast<unsigned char>(t[start])))
        --start;
    const std::size_t length = kept - start;
    return length >= 3 && static_cast<unsigned char>(t[start]) >= 0xE0 ? length : 2;
}

} // namespace

std::string newTextConstrained(std::string_view text, double maxWidth, const std::string& font,
                               double fontSize, const TextMeasurer& measurer)
{
    const std::string t = std::string(text) + " ";
    const std::size_t length = t.size();
    std::string shown = t;
    std::size_t cut = 1;
    while (measurer.width(shown, font, fontSize) > maxWidth) {
        const std::size_t kept = length - cut;
        shown = t.substr(0, kept) + "...";
        cut += stepBefore(t, kept);
        if (length - 1 <= cut)
            break;
    }
    return shown;
}

} // namespace velmora::app::stringHelper
