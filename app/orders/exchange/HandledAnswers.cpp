// SPDX-License-Identifier: MIT
#include "app/orders/exchange/HandledAnswers.h"

#include "engine/io/JsonFile.h"

#include <algorithm>

namespace velmora::app {

// Keeps a list of answer names in a JSON file and holds none of it in memory. Every check,
// addition and removal reads the file anew from the folder that the function names at that moment,
// so a change of shop takes effect with the next call. Additions and removals write back only when
// the list has changed. While the folder is empty, reads give no names and writes do nothing.
HandledAnswers::HandledAnswers(std::function<std::filesystem::path()> orderFolder)
    : m_orderFolder(std::move(orderFolder))
{
}

std::vector<std::string> HandledAnswers::read() const
{
    const std::filesystem::path folder = m_orderFolder();
    std::vector<std::string> names;
    if (folder.empty())
        return names;
    // A file that cannot be read holds no names: the next add replaces it.
    const engine::io::JsonReadResult file = engine::io::readJsonFile(folder / FileName);
    if (file.ok() && file.value.is_array())
        for (const auto& name : file.value)
            if (name.is_string())
                names.push_back(name.get<std::string>());
    return names;
}

void HandledAnswers::write(const std::vector<std::string>& names) const
{
    const std::filesystem::path folder = m_orderFolder();
    if (folder.empty())
        return;
    // With an error code the call reports a failure there instead of throwing, and the write is
    // tried either way.
    std::error_code ignored;
    std::filesystem::create_directories(folder, ignored);
    engine::io::writeJsonFile(folder / FileName, nlohmann::ordered_json(names), -1);
}

bool HandledAnswers::contains(const std::string& name) const
{
    const std::vector<std::string> names = read();
    return std::find(names.begin(), names.end(), name) != names.end();
}

void HandledAnswers::add(const std::string& name)
{
    std::vector<std::string> names = read();
    if (std::find(names.begin(), names.end(), name) != names.end())
        return;
    names.push_back(name);
    // The oldest names stand in front: a 51st name pushes out the first.
    if (names.size() > MaxKept)
        names.erase(names.begin(), names.end() - MaxKept);
    write(names);
}

void HandledAnswers::remove(const std::string& name)
{
    std::vector<std::string> names = read();
    // Only moves the kept names forward and returns their new end; when that is still end(),
    // nothing matched and the file stays untouched.
    const auto kept = std::remove(names.begin(), names.end(), name);
    if (kept == names.end())
        return;
    names.erase(kept, names.end());
    write(names);
}

} // namespace velmora::app
