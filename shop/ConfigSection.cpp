// SPDX-License-Identifier: MIT
#include "shop/ConfigSection.h"

#include "engine/io/JsonFile.h"

namespace velmora::shop {

// Loads the configuration file, finds the section and copies its text members to where the
// caller's pointers lead. The first problem is returned, and members listed before it have already
// been written.
std::string readConfigSection(const std::filesystem::path& path, const char* section,
                              std::initializer_list<ConfigText> members)
{
    const engine::io::JsonReadResult read = engine::io::readJsonFile(path);
    const std::string origin = "configuration " + path.string();
    if (!read.ok())
        return "configuration " + read.error;
    // find() returns end() on a value that is not an object, so the type can be tested afterwards.
    const auto found = read.value.find(section);
    if (!read.value.is_object() || found == read.value.end() || !found->is_object())
        return origin + ": no \"" + section + "\" object";
    for (const ConfigText& member : members) {
        const auto value = found->find(member.name);
        // Only absence is excused: an optional member that is present but empty or not a text is
        // still a problem.
        if (value == found->end() && !member.required)
            continue;
        if (value == found->end() || !value->is_string() || value->get<std::string>().empty())
            return origin + ": " + section + "." + member.name + " must be a non-empty text";
        *member.into = value->get<std::string>();
    }
    return {};
}

} // namespace velmora::shop
