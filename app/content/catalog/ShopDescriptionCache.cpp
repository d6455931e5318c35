// SPDX-License-Identifier: MIT
#include "app/content/catalog/ShopDescriptionCache.h"

#include "engine/io/JsonFile.h"
#include "app/content/catalog/ShopText.h"

namespace velmora::app {

namespace {
// Turns a shop's description file into a record in one language and keeps the last one read
// successfully. getMainPageData() answers from that record until m_changePizzeria is set;
// otherwise it goes through read(), and a failure reaches the caller as a reason and an empty
// description.
constexpr const char* DescriptionFile = "pizza-info.json";
}

std::optional<ShopDescription> ShopDescriptionCache::read(const std::filesystem::path& file,
                                                          const std::string& language, std::string& problem)
{
    const std::optional<nlohmann::ordered_json> decoded = engine::io::readJsonObject(file, problem);
    if (!decoded) {
        problem = std::string(DescriptionFile) + ": " + problem;
        return std::nullopt;
    }
    const nlohmann::ordered_json& info = *decoded;
    // A member that is absent or not a string reads as empty text, so a partly filled file still
    // gives a description.
    const auto textOf = [&info](const char* name) {
        const auto it = info.find(name);
        return it != info.end() && it->is_string() ? it->get<std::string>() : std::string();
    };
    ShopDescription description;
    if (const auto it = info.find("id"); it != info.end())
        description.id = idText(*it).value_or(std::string());
    description.label = textOf("label");
    if (const auto it = info.find("home_msg"); it != info.end())
        description.Msg = localText(*it, language).value_or(std::string());
    description.global_event_folder = textOf("global_event_folder");
    problem.clear();
    return description;
}

ShopDescription ShopDescriptionCache::getMainPageData(const ShopPaths& shop, const std::string& language,
                                                      std::string* problem)
{
    // The shop and language passed are not compared with the record held here; the flag is what
    // forces a new read.
    if (m_cached && !m_changePizzeria) {
        if (problem)
            problem->clear();
        return *m_cached;
    }
    // The old record is dropped before reading, so a failed read leaves nothing cached and the
    // next call tries again although the flag is already down.
    m_changePizzeria = false;
    m_cached.reset();
    std::string reason;
    const std::filesystem::path file = shop.dataPath(DescriptionFile);
    std::optional<ShopDescription> description;
    if (file.empty())
        reason = "no usable shop id (\"" + shop.shopId() + "\")";
    else
        description = read(file, language, reason);
    if (problem)
        *problem = reason;
    if (!description)
        return {};
    m_cached = description;
    return *description;
}

} // namespace velmora::app
