// SPDX-License-Identifier: MIT
#include "app/content/catalog/ShopText.h"

#include <charconv>

namespace velmora::app {

// Turns loosely typed JSON members and outside names into values the catalog can use. The two JSON
// readers test the type before taking a value, so an unexpected shape gives nullopt instead of an
// exception. The name check looks at bytes alone, without file access.
std::optional<std::string> localText(const nlohmann::ordered_json& multilingual, const std::string& language)
{
    if (!multilingual.is_object())
        return std::nullopt;
    const auto member = multilingual.find(language);
    if (member == multilingual.end() || !member->is_string())
        return std::nullopt;
    return member->get_ref<const std::string&>();
}

std::optional<std::string> idText(const nlohmann::ordered_json& id)
{
    if (id.is_string())
        return id.get_ref<const std::string&>();
    // Whole numbers, nearly every id, written straight: the same text as dump() without a serializer.
    char digits[24];
    // Unsigned goes first because is_number_integer() is also true for unsigned values, and one
    // above the signed maximum would come out negative. A 64-bit number takes at most 20
    // characters, so 24 suffice.
    if (id.is_number_unsigned())
        return std::string(digits, std::to_chars(digits, digits + sizeof digits,
                                                 id.get<nlohmann::ordered_json::number_unsigned_t>())
                                       .ptr);
    if (id.is_number_integer())
        return std::string(digits, std::to_chars(digits, digits + sizeof digits,
                                                 id.get<nlohmann::ordered_json::number_integer_t>())
                                       .ptr);
    if (id.is_number())
        return id.dump();
    return std::nullopt;
}

bool isSafeFileName(std::string_view name)
{
    if (name.empty() || name == "." || name == "..")
        return false;
    for (const char c : name) {
        // Where char is signed, UTF-8 bytes from 0x80 up would be negative and fall under the 0x20
        // test; the cast lets accented names through.
        const auto byte = static_cast<unsigned char>(c);
        if (c == '/' || c == '\\' || byte < 0x20 || byte == 0x7f)
            return false;
    }
    return true;
}

} // namespace velmora::app
