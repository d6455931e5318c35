// SPDX-License-Identifier: MIT
#pragma once

#include <filesystem>
#include <initializer_list>
#include <string>

namespace velmora::shop {

/// One text member of a section of the deployment's configuration file.
struct ConfigText {
    const char* name;
    std::string* into;
    bool required = true;
};

/// Reads text members of one section ("storage", "payment") of the configuration file. Returns the
/// problem, naming the file, or an empty text; a missing optional member leaves its value.
std::string readConfigSection(const std::filesystem::path& path, const char* section,
                              std::initializer_list<ConfigText> members);

} // namespace velmora::shop
