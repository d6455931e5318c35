// SPDX-License-Identifier: MIT
#include "accountid/AccountId.h"

#include "engine/text/Utf8.h"

#include <array>

namespace velmora::accountid {

namespace {

// The plain letters of the Latin letters U+00C0 to U+017F, in lower case; nullptr for the two
// signs of that block (× and ÷), which are not letters.
constexpr char32_t FirstFolded = 0xC0;
constexpr std::array<const char*, 0x180 - FirstFolded> PlainLetters = {
    // U+00C0 À Á Â Ã Ä Å Æ Ç È É Ê Ë Ì Í Î Ï
    "a", "a", "a", "a", "a", "a", "ae", "c", "e", "e", "e", "e", "i", "i", "i", "i",
    // U+00D0 Ð Ñ Ò Ó Ô Õ Ö × Ø Ù Ú Û Ü Ý Þ ß
    "d", "n", "o", "o", "o", "o", "o", nullptr, "o", "u", "u", "u", "u", "y", "th", "ss",
    // U+00E0 à á â ã ä å æ ç è é ê ë ì í î ï
    "a", "a", "a", "a", "a", "a", "ae", "c", "e", "e", "e", "e", "i", "i", "i", "i",
    // U+00F0 ð ñ ò ó ô õ ö ÷ ø ù ú û ü ý þ ÿ
    "d", "n", "o", "o", "o", "o", "o", nullptr, "o", "u", "u", "u", "u", "y", "th", "y",
    // U+0100 Ā ā Ă ă Ą ą Ć ć Ĉ ĉ Ċ ċ Č č Ď ď
    "a", "a", "a", "a", "a", "a", "c", "c", "c", "c", "c", "c", "c", "c", "d", "d",
    // U+0110 Đ đ Ē ē Ĕ ĕ Ė ė Ę ę Ě ě Ĝ ĝ Ğ ğ
    "d", "d", "e", "e", "e", "e", "e", "e", "e", "e", "e", "e", "g", "g", "g", "g",
    // U+0120 Ġ ġ Ģ ģ Ĥ ĥ Ħ ħ Ĩ ĩ Ī ī Ĭ ĭ Į į
    "g", "g", "g", "g", "h", "h", "h", "h", "i", "i", "i", "i", "i", "i", "i", "i",
    // U+0130 İ ı Ĳ ĳ Ĵ ĵ Ķ ķ ĸ Ĺ ĺ Ļ ļ Ľ ľ Ŀ
    "i", "i", "ij", "ij", "j", "j", "k", "k", "k", "l", "l", "l", "l", "l", "l", "l",
    // U+0140 ŀ Ł ł Ń ń Ņ ņ Ň ň ŉ Ŋ ŋ Ō ō Ŏ ŏ
    "l", "l", "l", "n", "n", "n", "n", "n", "n", "n", "n", "n", "o", "o", "o", "o",
    // U+0150 Ő ő Œ œ Ŕ ŕ Ŗ ŗ Ř ř Ś ś Ŝ ŝ Ş ş
    "o", "o", "oe", "oe", "r", "r", "r", "r", "r", "r", "s", "s", "s", "s", "s", "s",
    // U+0160 Š š Ţ ţ Ť ť Ŧ ŧ Ũ ũ Ū ū Ŭ ŭ Ů ů
    "s", "s", "t", "t", "t", "t", "t", "t", "u", "u", "u", "u", "u", "u", "u", "u",
    // U+0170 Ű ű Ų ų Ŵ ŵ Ŷ ŷ Ÿ Ź ź Ż ż Ž ž ſ
    "u", "u", "u", "u", "w", "w", "y", "y", "y", "z", "z", "z", "z", "z", "z", "s"};

// Combining accents (U+0300 to U+036F) follow their letter in decomposed text ("e" then U+0301 for
// "é"), so they vanish and the letter stays.
constexpr char32_t FirstCombining = 0x300;
constexpr char32_t LastCombining = 0x36F;

bool startsCharacter(unsigned char byte)
{
    return byte <= 0x7F || (byte >= 0xC2 && byte <= 0xF4);
}

/// Cuts UTF-8 text into characters: a byte that can start one, with the continuation bytes after
/// it. A byte that cannot start a character and does not follow one is left out.
class Characters {
public:
    explicit Characters(std::string_view text)
        : m_text(text)
    {
    }
    std::optional<std::string_view> next()
    {
        while (m_at < m_text.size() && !startsCharacter(byte(m_at)))
            ++m_at;
        if (m_at == m_text.size())
            return std::nullopt;
        std::size_t end = m_at + 1;
        while (end < m_text.size() && engine::utf8::isContinuation(byte(end)))
            ++end;
        const std::string_view character = m_text.substr(m_at, end - m_at);
        m_at = end;
        return character;
    }

private:
    unsigned char byte(std::size_t at) const { return static_cast<unsigned char>(m_text[at]); }

    std::string_view m_text;
    std::size_t m_at = 0;
};

/// The character's code point when it is one well-formed two-byte sequence, else 0.
char32_t twoByteCodePoint(std::string_view character)
{
    if (character.size() != 2)
        return 0;
    const auto lead = static_cast<unsigned char>(character[0]);
    const auto trail = static_cast<unsigned char>(character[1]);
    if (lead < 0xC2 || lead > 0xDF)
        return 0;
    return (static_cast<char32_t>(lead & 0x1F) << 6) | (trail & 0x3Fu);
}

enum class Fold { Accents, None };

/// Appends what one character becomes in an id. Of an ASCII character only its first byte counts:
/// stray continuation bytes after it are dropped.
void appendPlain(std::string& id, std::string_view character, Fold fold)
{
    const auto first = static_cast<unsigned char>(character[0]);
    if (first <= 0x7F) {
        const char c = static_cast<char>(first >= 'A' && first <= 'Z' ? first - 'A' + 'a' : first);
        const bool kept = (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
        id += kept ? c : '_';
        return;
    }
    if (fold == Fold::Accents) {
        const char32_t codePoint = twoByteCodePoint(character);
        if (codePoint >= FirstCombining && codePoint <= LastCombining)
            return;
        if (codePoint >= FirstFolded && codePoint - FirstFolded < PlainLetters.size()) {
            if (const char* plain = PlainLetters[codePoint - FirstFolded]) {
                id += plain;
                return;
            }
        }
    }
    id += '_';
}

} // namespace

std::optional<std::string> formAccountId(std::string_view name, std::string_view postalCode)
{
    std::string plainName;
    Characters nameCharacters(name);
    while (const auto character = nameCharacters.next())
        appendPlain(plainName, *character, Fold::Accents);
    if (plainName.empty())
        return std::nullopt;

    // The postal code's characters are not folded: a letter there is no part of a name.
    std::string code;
    if (postalCode.empty()) {
        code = "0";
    } else {
        Characters codeCharacters(postalCode);
        for (int taken = 0; taken < 2; ++taken) {
            const auto character = codeCharacters.next();
            if (!character)
                break;
            appendPlain(code, *character, Fold::None);
        }
    }
    if (plainName.size() + code.size() > MaxFormedLength)
        plainName.resize(MaxFormedLength - code.size());
    return plainName + code;
}

std::string problemWithAccountId(std::string_view accountId)
{
    if (accountId.size() > MaxLength)
        return "must not be longer than " + std::to_string(MaxLength) + " bytes";
    if (accountId.find('/') != std::string_view::npos)
        return "must not hold \"/\"";
    if (accountId.find("..") != std::string_view::npos)
        return "must not hold \"..\"";
    for (const char c : accountId) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7F)
            return "must not hold control characters";
    }
    return {};
}

} // namespace velmora::accountid
