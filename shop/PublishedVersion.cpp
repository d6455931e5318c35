// SPDX-License-Identifier: MIT
#include "shop/PublishedVersion.h"

#include "engine/io/JsonBounds.h"

#include <nlohmann/json.hpp>

#include <charconv>
#include <cmath>

namespace velmora::shop {

namespace {

using json = nlohmann::ordered_json;

// The file holds two numbers and two digests.
constexpr std::size_t MaxBytes = 64 * 1024;

// Translates between the version file's JSON and PublishedVersion, strict about the versions and
// lenient about the digests. parse() reads both versions through versionNumber(), where -1 stands
// for every unusable value, and both digests through textMember(); toJson() writes the same four
// names back.
std::optional<long long> versionNumber(const json& object, const char* name)
{
    const auto member = object.find(name);
    if (member == object.end())
        return std::nullopt;
    long long value = -1;
    if (member->is_number_integer()) {
        // An unsigned number too large for long long turns negative here and is refused below.
        value = member->get<long long>();
    } else if (member->is_number_float()) {
        // Converting a double beyond the range of long long is undefined: such a version is refused.
        const double number = member->get<double>();
        // 3.0 gives 3, 3.5 fails the floor test. The upper bound is exclusive because 2^63 is
        // itself one past the largest long long.
        if (number >= 0 && number < 0x1p63 && number == std::floor(number))
            value = static_cast<long long>(number);
    } else if (member->is_string()) {
        const std::string text = member->get<std::string>();
        const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
        // "12" gives 12; "12a" stops early with 12 already stored, so the value must be reset.
        if (ec != std::errc() || end != text.data() + text.size())
            value = -1;
    }
    if (value < 0)
        return std::nullopt;
    return value;
}

// A missing digest becomes an empty text, which equals no computed digest, so the next publication
// treats that archive as changed.
std::string textMember(const json& object, const char* name)
{
    const auto member = object.find(name);
    return member != object.end() && member->is_string() ? member->get<std::string>() : std::string();
}

} // namespace

std::optional<PublishedVersion> PublishedVersion::parse(const std::string& text, std::string& error)
{
    const json decoded = engine::io::parseJson(text, {.maxBytes = MaxBytes}).value;
    if (!decoded.is_object()) {
        error = "the published version file is not a JSON object";
        return std::nullopt;
    }
    const auto data = versionNumber(decoded, "data");
    const auto images = versionNumber(decoded, "images");
    if (!data || !images) {
        error = "the published version file lacks a whole \"data\" or \"images\" version";
        return std::nullopt;
    }
    return PublishedVersion{*data, *images, textMember(decoded, "data_sha256"),
                            textMember(decoded, "images_sha256")};
}

std::string PublishedVersion::toJson() const
{
    json out = json::object();
    out["data"] = data;
    out["images"] = images;
    out["data_sha256"] = dataDigest;
    out["images_sha256"] = imagesDigest;
    return out.dump();
}

} // namespace velmora::shop
