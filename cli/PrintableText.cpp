// SPDX-License-Identifier: MIT
#include "cli/PrintableText.h"

#include "engine/text/Utf8.h"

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
        const std::size_t length = engine::utf8::sequenceLength(text.substr(at));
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
