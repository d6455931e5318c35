// SPDX-License-Identifier: MIT
#include "httpserver/FormData.h"

#include <algorithm>

namespace velmora::http {

namespace {

// Turns a form-encoded body into name and value pairs and answers lookups on them. The body is cut
// at "&" and each piece at its first "=" before anything is unescaped, so an encoded "%26" or
// "%3D" stays inside its name or value. One broken escape rejects the whole body instead of giving
// a partial form. Repeated names are kept, so a caller can count them before taking the first
// value.
int hexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

std::optional<std::string> unescape(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '+') {
            out += ' ';
        } else if (c == '%') {
            // Both digits must lie inside the text: "%41" passes with i = 0 and size 3, while "%4"
            // stops here because 0 + 2 >= 2.
            if (i + 2 >= text.size())
                return std::nullopt;
            const int high = hexDigit(text[i + 1]);
            const int low = hexDigit(text[i + 2]);
            if (high < 0 || low < 0)
                return std::nullopt;
            out += static_cast<char>(high * 16 + low);
            i += 2;
        } else {
            out += c;
        }
    }
    return out;
}

} // namespace

std::optional<FormData> FormData::decode(std::string_view body)
{
    FormData form;
    while (!body.empty()) {
        const auto amp = body.find('&');
        const std::string_view pair = body.substr(0, amp);
        body = amp == std::string_view::npos ? std::string_view{} : body.substr(amp + 1);
        if (pair.empty())
            continue;
        // Only the first "=" separates, so "a=b=c" gives "a" the value "b=c"; a piece without one,
        // such as "a", becomes a field with an empty value.
        const auto eq = pair.find('=');
        auto name = unescape(pair.substr(0, eq));
        auto value = unescape(eq == std::string_view::npos ? std::string_view{} : pair.substr(eq + 1));
        if (!name || !value)
            return std::nullopt;
        form.m_fields.emplace_back(std::move(*name), std::move(*value));
    }
    return form;
}

std::size_t FormData::count(std::string_view name) const
{
    return static_cast<std::size_t>(
        std::count_if(m_fields.begin(), m_fields.end(), [&](const Field& f) { return f.first == name; }));
}

std::optional<std::string> FormData::value(std::string_view name) const
{
    for (const Field& field : m_fields) {
        if (field.first == name)
            return field.second;
    }
    return std::nullopt;
}

bool hasMediaType(std::string_view contentType, std::string_view mediaType)
{
    // Without a ";" find gives npos and the whole header is compared; "Application/JSON ;
    // charset=utf-8" is reduced to "application/json".
    return asciiLower(trimmedSpaces(contentType.substr(0, contentType.find(';')))) == asciiLower(mediaType);
}

std::string asciiLower(std::string_view text)
{
    std::string out(text);
    for (char& c : out) {
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    }
    return out;
}

std::string_view trimmedSpaces(std::string_view text)
{
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
        text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t'))
        text.remove_suffix(1);
    return text;
}

} // namespace velmora::http
