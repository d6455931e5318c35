// SPDX-License-Identifier: MIT
#include "shop/StorageConfig.h"

#include "shop/ConfigSection.h"

namespace velmora::shop {

// Builds the storage configuration in two steps: readConfigSection fills the fields and three
// local texts, then engine::parseS3Protocol turns those texts into the protocol. The first problem
// ends the work and is returned without a configuration, so a caller gets a complete one or an
// error.
StorageConfigResult loadStorageConfig(const std::filesystem::path& path)
{
    StorageConfig config;
    std::string signature, region, addressing; // present ones are never empty
    const std::string problem = readConfigSection(path, "storage",
                                                  {{"accessKeyId", &config.accessKeyId},
                                                   {"secretAccessKey", &config.secretAccessKey},
                                                   {"endpoint", &config.endpoint},
                                                   {"bucket", &config.bucket, false},
                                                   {"signature", &signature, false},
                                                   {"region", &region, false},
                                                   {"addressing", &addressing, false}});
    if (!problem.empty())
        return {std::nullopt, problem};
    // An empty text means the member was not given, and nullopt leaves the choice of a default to
    // the parser. A given text is moved out, so the three locals must not be read afterwards.
    const auto given = [](std::string& text) {
        return text.empty() ? std::nullopt : std::optional<std::string>(std::move(text));
    };
    const engine::S3ProtocolResult protocol =
        engine::parseS3Protocol({given(signature), given(region), given(addressing)});
    // The parser knows neither file nor section, so both are put in front of its problem here.
    if (!protocol.protocol)
        return {std::nullopt, "configuration " + path.string() + ": storage." + protocol.problem};
    config.protocol = *protocol.protocol;
    return {std::move(config), {}};
}

} // namespace velmora::shop
