// SPDX-License-Identifier: MIT
#include "app/content/sync/ContentVersions.h"

#include <charconv>
#include <cmath>
#include <cstdio>

namespace velmora::app::contentVersions {

// Turns the version file into two comparable numbers and a version into its archive's name. read
// passes both fields through versionNumber, and one unusable field rejects the whole file.
std::optional<long long> versionNumber(const nlohmann::ordered_json& value)
{
    if (value.is_number_integer()) {
        const long long number = value.get<long long>();
        return number >= 0 ? std::optional<long long>(number) : std::nullopt;
    }
    if (value.is_number_float()) {
        const double number = value.get<double>();
        // The bound keeps the value where a double holds whole numbers exactly and the cast fits:
        // 5.0 gives 5, 4.5 nothing.
        if (std::isfinite(number) && number >= 0 && number == std::floor(number) && number < 1e15)
            return static_cast<long long>(number);
        return std::nullopt;
    }
    if (value.is_string()) {
        const std::string& text = value.get_ref<const std::string&>();
        long long number = 0;
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
        // "5" gives 5; "5a", " 5" and an overflowing number give nothing.
        if (error == std::errc() && end == text.data() + text.size() && !text.empty() && number >= 0)
            return number;
    }
    return std::nullopt;
}

std::optional<PublishedVersions> read(const nlohmann::ordered_json& file)
{
    // The keys are checked first because reading a missing key of a const object is undefined.
    if (!file.is_object() || !file.contains("data") || !file.contains("images"))
        return std::nullopt;
    const auto data = versionNumber(file["data"]);
    const auto images = versionNumber(file["images"]);
    if (!data || !images)
        return std::nullopt;
    return PublishedVersions{*data, *images};
}

std::string archiveName(const std::string& kind, long long version)
{
    char digits[32];
    // Pads without cutting: 7 becomes "0007", 12345 stays whole.
    std::snprintf(digits, sizeof digits, "%04lld", version);
    return kind + "-v" + digits + ".zip";
}

} // namespace velmora::app::contentVersions
