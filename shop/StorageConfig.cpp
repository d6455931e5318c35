// SPDX-License-Identifier: MIT
#include "shop/StorageConfig.h"

#include "engine/io/JsonFile.h"

#include <tuple>

namespace velmora::shop {

StorageConfigResult loadStorageConfig(const std::filesystem::path& path)
{
    const engine::io::JsonReadResult read = engine::io::readJsonFile(path);
    const std::string origin = "configuration " + path.string();
    if (!read.ok())
        return {std::nullopt, "configuration " + read.error};
    const auto storage = read.value.find("storage");
    if (!read.value.is_object() || storage == read.value.end() || !storage->is_object())
        return {std::nullopt, origin + ": no \"storage\" object"};

    StorageConfig config;
    const auto text = [&](const char* name, std::string& into, bool required) -> bool {
        const auto member = storage->find(name);
        if (member == storage->end())
            return !required;
        if (!member->is_string() || member->get<std::string>().empty())
            return false;
        into = member->get<std::string>();
        return true;
    };
    for (const auto& [name, field, required] :
         {std::tuple{"accessKeyId", &config.accessKeyId, true},
          std::tuple{"secretAccessKey", &config.secretAccessKey, true},
          std::tuple{"endpoint", &config.endpoint, true}, std::tuple{"bucket", &config.bucket, false}}) {
        if (!text(name, *field, required))
            return {std::nullopt, origin + ": storage." + name + " must be a non-empty text"};
    }
    return {std::move(config), {}};
}

} // namespace velmora::shop
