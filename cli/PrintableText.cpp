// SPDX-License-Identifier: MIT
#include "cli/PrintableText.h"

#include <algorithm>
#include <cstddef>

namespace velmora::cli {

namespace {

constexpr char HexDigits[] = "0123456789abcdef";

void appendHex(std::string& out, const char* escape, unsigned char byte)
{
    out += escape;
    out += HexDigits[byte >> 4];
    out += HexDigits[byte & 0xf];
}

bool isContinuation(unsigned char byte)
{
    return (byte & 0xc0) == 0x80;
}

// The length of the well-formed UTF-8 sequence that starts `text`, or 0 when it starts with a byte
// that opens none. The second byte's range rules out overlong forms, surrogates and code points
// beyond U+10FFFF, as the Unicode standard's table of well-formed sequences does.
std::size_t sequenceLength(std::string_view text)
{
    const auto byte = [&](std::size_t i) {
        return static_cast<unsigned char>(text[i]);
    };
    const unsigned char lead = byte(0);
    std::size_t length = 0;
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

bool passesAsItIs(char c)
{
    const auto byte = static_cast<unsigned char>(c);
    return byte >= 0x20 && byte < 0x7f && c != '\\';
}

} // namespace

std::string printable(std::string_view text)
{
    // Nearly every text is plain printable ASCII: hand it back without looking twice.
    if (std::all_of(text.begin(), text.end(), passesAsItIs))
        return std::string(text);

    std::string out;
    out.reserve(text.size() + text.size() / 4);
    std::size_t at = 0;
    while (at < text.size()) {
        const char c = text[at];
        const auto byte = static_cast<unsigned char>(c);
        if (passesAsItIs(c)) {
            out += c;
            ++at;
            continue;
        }
        if (byte < 0x80) {
            switch (c) {
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            case '\t':
                out += "\\t";
                break;
            case '\\':
                out += "\\\\";
                break;
            default:
                appendHex(out, "\\x", byte);
                break;
            }
            ++at;
            continue;
        }
        const std::size_t length = sequenceLength(text.substr(at));
        if (length == 0) {
            // Only the byte that opens no sequence is escaped: a character after it still shows.
            appendHex(out, "\\x", byte);
            ++at;
            continue;
        }
        // U+0080 to U+009F are C2 80 to C2 9F: controls to a terminal, CSI (U+009B) among them.
        const auto second = static_cast<unsigned char>(text[at + 1]);
        if (byte == 0xc2 && second <= 0x9f)
            appendHex(out, "\\u00", second);
        else
            out.append(text.substr(at, length));
        at += length;
    }
    return out;
}

} // namespace velmora::cli
