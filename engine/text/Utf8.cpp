// SPDX-License-Identifier: MIT
#include "engine/text/Utf8.h"

#include <algorithm>

namespace velmora::engine::utf8 {

// Checks and measures UTF-8 text byte by byte without decoding code points. sequenceLength
// validates one sequence strictly, while the other two functions only tell continuation bytes from
// the rest.
std::size_t sequenceLength(std::string_view text)
{
    if (text.empty())
        return 0;
    const auto byte = [&](std::size_t i) {
        return static_cast<unsigned char>(text[i]);
    };
    const unsigned char lead = byte(0);
    if (lead < 0x80)
        return 1;
    std::size_t length = 0;
    // Bounds for the second byte, narrowed by some leads: e0 80 80 fails because e0 needs at least
    // a0 next. Later bytes need only be continuations.
    unsigned char low = 0x80;
    unsigned char high = 0xbf;
    if (lead >= 0xc2 && lead <= 0xdf) {
        length = 2;
    } else if (lead >= 0xe0 && lead <= 0xef) {
        length = 3;
        if (lead == 0xe0)
            low = 0xa0;
        else if (lead == 0xed)
            high = 0x9f;
    } else if (lead >= 0xf0 && lead <= 0xf4) {
        length = 4;
        if (lead == 0xf0)
            low = 0x90;
        else if (lead == 0xf4)
            high = 0x8f;
    } else {
        return 0;
    }
    if (text.size() < length || byte(1) < low || byte(1) > high)
        return 0;
    for (std::size_t i = 2; i < length; ++i) {
        if (!isContinuation(byte(i)))
            return 0;
    }
    return length;
}

std::size_t characterCount(std::string_view text)
{
    // In malformed text a stray continuation byte adds nothing and a lone lead byte counts as one.
    return static_cast<std::size_t>(
        std::count_if(text.begin(), text.end(), [](unsigned char c) { return !isContinuation(c); }));
}

std::string_view cutAtCharacter(std::string_view text, std::size_t maxBytes)
{
    if (text.size() <= maxBytes)
        return text;
    // text[cut] exists, as the text is longer than maxBytes. For e2 82 ac cut at 2, the loop steps
    // back over ac and 82 to 0, giving an empty view.
    std::size_t cut = maxBytes;
    // The byte after the cut must start a character, or the cut would tear the one before it.
    while (cut > 0 && isContinuation(static_cast<unsigned char>(text[cut])))
        --cut;
    return text.substr(0, cut);
}

} // namespace velmora::engine::utf8
