// SPDX-License-Identifier: MIT
#include "app/screens/account/AccountId.h"

#include "app/core/text/AccentHelper.h"

namespace velmora::app {

namespace {

/// The first `count` UTF-8 characters of the text: a lead byte with the continuation bytes after it.
std::string_view firstCharacters(std::string_view text, std::size_t count)
{
    std::size_t end = 0;
    for (std::size_t taken = 0; taken < count && end < text.size(); ++taken) {
        ++end;
        while (end < text.size() && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80)
            ++end;
    }
    return text.substr(0, end);
}

/// Lower case, and "_" for each character (not byte) outside a–z, 0–9, "_" and "-".
std::string safeLowerCase(std::string_view text)
{
    std::string result;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto byte = static_cast<unsigned char>(text[i]);
        if ((byte & 0xC0) == 0x80)
            continue; // the rest of a character already written as "_"
        const char c = static_cast<char>(byte >= 'A' && byte <= 'Z' ? byte - 'A' + 'a' : byte);
        const bool kept = (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
        result += kept ? c : '_';
    }
    return result;
}

} // namespace

std::optional<std::string> formAccountId(std::string_view name, std::string_view postalCode)
{
    const std::string plainName = accentHelper::removeAccent(name);
    if (plainName.empty())
        return std::nullopt;
    const std::string_view code = postalCode.empty() ? std::string_view("0") : firstCharacters(postalCode, 2);
    return safeLowerCase(plainName + std::string(code));
}

} // namespace velmora::app
