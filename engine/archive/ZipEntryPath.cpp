// SPDX-License-Identifier: MIT
#include "engine/archive/ZipEntryPath.h"

#include <cctype>

namespace velmora::engine {

// Rebuilds an entry name component by component, treating both slashes as separators, and refuses
// it outright on ".." instead of resolving it, so even "a/../b" gives nothing.
std::optional<std::filesystem::path> ZipEntryPath::relativePath(std::string_view name) {
    if (name.empty() || name.front() == '/' || name.front() == '\\')
        return std::nullopt;
    if (name.size() >= 2 && name[1] == ':' && std::isalpha(static_cast<unsigned char>(name[0])))
        return std::nullopt;

    std::filesystem::path result;
    std::size_t start = 0;
    while (start <= name.size()) {
        const std::size_t end = name.find_first_of("/\\", start);
        const std::string_view part = name.substr(start, end == std::string_view::npos ? end : end - start);
        if (part == "..")
            return std::nullopt;
        // Appending an empty part would leave a trailing separator; skipping it makes "a//b/" come
        // out as "a/b".
        if (!part.empty() && part != ".")
            result /= std::filesystem::path(part);
        if (end == std::string_view::npos)
            break;
        start = end + 1;
    }
    return result;
}

} // namespace velmora::engine
