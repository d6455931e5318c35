// SPDX-License-Identifier: MIT
#include "engine/io/TemporaryName.h"

#include <algorithm>

namespace velmora::engine::io {

namespace {

// Builds the template for a temporary file's name and recognizes names made from it. Both
// functions use TemporaryMarker and this length, so they stay in step when either changes, but
// files left under the earlier form are then no longer recognized.
constexpr std::size_t RandomPart = 6;

bool isLetterOrDigit(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

} // namespace

std::string temporaryTemplate(const std::filesystem::path& target)
{
    return target.string() + std::string(TemporaryMarker) + std::string(RandomPart, 'X');
}

bool isTemporaryName(std::string_view fileName)
{
    // The marker has 6 characters, so suffix is 12: "a.part-Ab12Cd" with 13 passes, ".part-Ab12Cd"
    // does not.
    const std::size_t suffix = TemporaryMarker.size() + RandomPart;
    if (fileName.size() <= suffix)
        return false; // the marker needs a name before it
    const std::string_view tail = fileName.substr(fileName.size() - suffix);
    const std::string_view random = tail.substr(TemporaryMarker.size());
    return tail.substr(0, TemporaryMarker.size()) == TemporaryMarker &&
           std::all_of(random.begin(), random.end(), isLetterOrDigit);
}

} // namespace velmora::engine::io
