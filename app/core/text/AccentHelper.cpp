// SPDX-License-Identifier: MIT
#include "app/core/text/AccentHelper.h"

#include <string>

namespace velmora::app::accentHelper {

namespace {

struct Plain {
    char letter;
    const char* accented; // the accented letters, UTF-8, one after the other
};

constexpr Plain table[] = {
    {'a', "àáâãäą"}, {'c', "çć"},    {'e', "èéêëę"}, {'i', "ìíîï"}, {'l', "ł"},
    {'n', "ñń"},     {'o', "òóôõö"}, {'u', "ùúûü"},  {'y', "ýÿ"},   {'z', "żź"},
    {'A', "ÀÁÂÃÄĄ"}, {'C', "ÇĆ"},    {'E', "ÈÉÊËĘ"}, {'I', "ÌÍÎÏ"}, {'L', "Ł"},
    {'N', "ÑŃ"},     {'O', "ÒÓÔÕÖ"}, {'U', "ÙÚÛÜ"},  {'Y', "Ý"},    {'Z', "ŻŹ"},
};

bool startsCharacter(unsigned char byte)
{
    return byte <= 127 || (byte >= 194 && byte <= 244);
}
bool continuesCharacter(unsigned char byte)
{
    return byte >= 128 && byte <= 191;
}

/// The plain letter of a character, or 0 when the table does not hold it. Every accented letter of
/// the table is two bytes long.
char plainLetter(std::string_view character)
{
    if (character.size() != 2)
        return 0;
    for (const Plain& p : table) {
        const std::string_view accented = p.accented;
        for (std::size_t i = 0; i + 1 < accented.size(); i += 2)
            if (accented.substr(i, 2) == character)
                return p.letter;
    }
    return 0;
}

} // namespace

std::string removeAccent(std::string_view text)
{
    std::string result;
    result.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        if (!startsCharacter(static_cast<unsigned char>(text[i]))) {
            ++i;
            continue;
        }
        std::size_t end = i + 1;
        while (end < text.size() && continuesCharacter(static_cast<unsigned char>(text[end])))
            ++end;
        const std::string_view character = text.substr(i, end - i);
        if (character == " ")
            result += '_';
        else if (const char plain = plainLetter(character))
            result += plain;
        else
            result += character;
        i = end;
    }
    return result;
}

} // namespace velmora::app::accentHelper
