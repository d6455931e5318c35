// SPDX-License-Identifier: MIT
#include "app/content/catalog/JsonFile.h"

#include <fstream>
#include <iterator>

namespace velmora::app {

// Loads the whole file into memory before decoding it; the first step to fail sets `problem` and
// returns, while success leaves `problem` untouched.
std::optional<nlohmann::ordered_json> readJsonObject(const std::filesystem::path& file, std::string& problem)
{
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        problem = "missing or unreadable";
        return std::nullopt;
    }
    const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    if (in.bad()) {
        problem = "could not be read";
        return std::nullopt;
    }
    // With exceptions off, a failed parse gives a discarded value, which is no object either, so
    // one test catches both.
    nlohmann::ordered_json decoded = nlohmann::ordered_json::parse(bytes, nullptr, false);
    if (!decoded.is_object()) {
        problem = decoded.is_discarded() ? "not valid JSON" : "not a JSON object";
        return std::nullopt;
    }
    return decoded;
}

} // namespace velmora::app
