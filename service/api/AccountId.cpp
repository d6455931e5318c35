// SPDX-License-Identifier: MIT
#include "service/api/AccountId.h"

#include <array>

namespace velmora::service {

namespace {

// Plain letters for U+00C0 to U+00FF, in lower case; the two signs of that block (× and ÷) vanish.
constexpr std::array<const char*, 64> Latin1Letters = {
    "a", "a", "a", "a", "a", "a", "ae", "c", "e", "e", "e", "e", "i", "i", "i",  "i",
    "d", "n", "o", "o", "o", "o", "o",  "",  "o", "u", "u", "u", "u", "y", "th", "ss",
    "a", "a", "a", "a", "a", "a", "ae", "c", "e", "e", "e", "e", "i", "i", "i",  "i",
    "d", "n", "o", "o", "o", "o", "o",  "",  "o", "u", "u", "u", "u", "y", "th", "y"};

// The name's letters and digits in lower case, accented Latin letters folded to plain ones; every
// other character is dropped.
std::string plainLetters(std::string_view text)
{
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        if ((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9')) {
            out += static_cast<char>(c);
        } else if (c >= 'A' && c <= 'Z') {
            out += static_cast<char>(c - 'A' + 'a');
        } else if (c >= 0xC2 && c <= 0xC5 && i + 1 < text.size()) {
            const unsigned codePoint = ((c & 0x1Fu) << 6) | (static_cast<unsigned char>(text[i + 1]) & 0x3Fu);
            ++i;
            if (codePoint >= 0xC0 && codePoint <= 0xFF)
                out += Latin1Letters[codePoint - 0xC0];
            else if (codePoint == 0x152 || codePoint == 0x153)
                out += "oe";
            else if (codePoint == 0x178)
                out += "y";
        }
    }
    return out;
}

} // namespace

std::string formAccountId(std::string_view name, std::string_view postalCode)
{
    std::string id = plainLetters(name);
    if (id.empty())
        id = "customer";
    const std::string postal = plainLetters(postalCode);
    return id + (postal.empty() ? std::string("0") : postal.substr(0, 2));
}

bool isUnsetAccountId(std::string_view accountId)
{
    return accountId.empty() || accountId == "#empty#";
}

} // namespace velmora::service
