// SPDX-License-Identifier: MIT
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace velmora::http {

/// The fields of an "application/x-www-form-urlencoded" body, in body order.
class FormData {
public:
    using Field = std::pair<std::string, std::string>;

    /// Decodes a body ("+" is a space, "%XX" a byte); nothing when an escape is broken.
    static std::optional<FormData> decode(std::string_view body);

    const std::vector<Field>& fields() const { return m_fields; }
    /// How many fields carry this name.
    std::size_t count(std::string_view name) const;
    /// The first value of a field, or nothing.
    std::optional<std::string> value(std::string_view name) const;

private:
    std::vector<Field> m_fields;
};

/// Whether a Content-Type header names this media type, whatever its parameters and letter case.
bool hasMediaType(std::string_view contentType, std::string_view mediaType);

/// ASCII letters to lower case; other bytes, UTF-8 included, stay as they are.
std::string asciiLower(std::string_view text);

/// The text without the spaces and tabs around it, as HTTP reads header values.
std::string_view trimmedSpaces(std::string_view text);

} // namespace velmora::http
