// SPDX-License-Identifier: MIT
#include "shop/StorageConfig.h"

#include "shop/ConfigSection.h"

namespace velmora::shop {

// Fills a StorageConfig through readConfigSection, which receives for each value its name and a
// pointer to the field to write. An empty text from it means success; any other text is returned
// as the error, and the config is dropped. The false on the last entry marks the bucket as
// optional.
StorageConfigResult loadStorageConfig(const std::filesystem::path& path)
{
    StorageConfig config;
    const std::string problem = readConfigSection(path, "storage",
                                                  {{"accessKeyId", &config.accessKeyId},
                                                   {"secretAccessKey", &config.secretAccessKey},
                                                   {"endpoint", &config.endpoint},
                                                   {"bucket", &config.bucket, false}});
    if (!problem.empty())
        return {std::nullopt, problem};
    return {std::move(config), {}};
}

} // namespace velmora::shop
