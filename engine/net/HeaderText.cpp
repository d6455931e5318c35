// SPDX-License-Identifier: MIT
#include "engine/net/HeaderText.h"

#include <algorithm>
#include <cctype>

namespace velmora::engine {

namespace {

// Brings header names and values into one comparable form: names are lower-cased byte by byte,
// values lose surplus blanks, and canonicalHeaders applies both to fill a sorted map.
char lowerChar(char c)
{
    // std::tolower is undefined for negative values other than EOF, which a plain char can hold.
    return static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
}

} // namespace

std::string asciiLower(std::string text)
{
    std::transform(text.begin(), text.end(), text.begin(), lowerChar);
    return text;
}

bool sameHeaderName(std::string_view a, std::string_view b)
{
    // Sizes go first: this std::equal would read past the end of a shorter b.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(),
                                              [](char x, char y) { return lowerChar(x) == lowerChar(y); });
}

std::string unfoldedHeaderValue(std::string_view value)
{
    std::string out;
    bool blank = false;
    for (char c : value) {
        if (c == ' ' || c == '\t' || c == '\r' || c == '\n') {
            blank = true;
            continue;
        }
        // A pending blank is written only when another character follows, so " a \r\n b " gives "a
        // b".
        if (blank && !out.empty())
            out += ' ';
        blank = false;
        out += c;
    }
    return out;
}

std::map<std::string, std::string>
canonicalHeaders(const std::vector<std::pair<std::string, std::string>>& headers,
                 bool (*keep)(const std::string& lowerName))
{
    std::map<std::string, std::string> out;
    for (const auto& [name, value] : headers) {
        const std::string key = asciiLower(name);
        if (keep && !keep(key))
            continue;
        auto [it, fresh] = out.try_emplace(key, unfoldedHeaderValue(value));
        // X-A: 1 followed by x-a: 2 ends as "1,2" under x-a.
        if (!fresh)
            it->second += "," + unfoldedHeaderValue(value);
    }
    return out;
}

} // namespace velmora::engine
