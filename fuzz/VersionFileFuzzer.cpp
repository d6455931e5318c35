// SPDX-License-Identifier: MIT
// A shop's published version file and the app's published version, as storage delivers them.
#include "app/content/sync/AppVersionCheck.h"
#include "app/content/sync/ContentVersions.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const auto file = nlohmann::ordered_json::parse(data, data + size, nullptr, false);
    if (file.is_discarded())
        return 0;
    if (const auto versions = velmora::app::contentVersions::read(file)) {
        // Versions name archives, and a negative one is no version.
        if (versions->data < 0 || versions->images < 0)
            std::abort();
        (void)velmora::app::contentVersions::archiveName("data", versions->data);
    }
    (void)velmora::app::AppVersionCheck::versionOf(file);
    return 0;
}
