// SPDX-License-Identifier: MIT
#include "shop/JsonFile.h"

#include <fstream>
#include <sstream>

namespace velmora::shop {

// Reads files whole and decodes JSON without throwing: readJsonFile() chains the other two, and
// each failure comes back as an empty optional or an error text. An empty file reads as an empty
// string, which parseJson() then refuses.
std::optional<std::string> readWholeFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return std::nullopt;
    std::ostringstream content;
    content << in.rdbuf();
    if (in.bad())
        return std::nullopt;
    return content.str();
}

JsonFileResult parseJson(const std::string& text, const std::string& origin) {
    // The false turns exceptions off, so bad text yields a discarded value.
    json value = json::parse(text, nullptr, false);
    if (value.is_discarded())
        return {json(), origin + ": not valid JSON"};
    return {std::move(value), {}};
}

JsonFileResult readJsonFile(const std::filesystem::path& path) {
    const auto text = readWholeFile(path);
    if (!text)
        return {json(), path.string() + ": cannot be read"};
    return parseJson(*text, path.string());
}

} // namespace velmora::shop
