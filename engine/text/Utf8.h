// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <string_view>

/// The one place that knows how UTF-8 bytes make characters. Texts from outside need not be valid:
/// each function says what it makes of bytes that are not.
namespace velmora::engine::utf8 {

/// A byte that continues a character (10xxxxxx) rather than starting one.
constexpr bool isContinuation(unsigned char byte)
{
    return (byte & 0xc0) == 0x80;
}

/// The length of the well-formed sequence that starts the text, or 0 when it starts with a byte that
/// opens none. Overlong forms, surrogates and code points beyond U+10FFFF are not well-formed, as the
/// Unicode standard's table of well-formed sequences says.
std::size_t sequenceLength(std::string_view text);

/// The number of characters, counted as the bytes that do not continue one.
std::size_t characterCount(std::string_view text);

/// The longest start of the text of at most `maxBytes` bytes that does not end inside a character.
std::string_view cutAtCharacter(std::string_view text, std::size_t maxBytes);

} // namespace velmora::engine::utf8
