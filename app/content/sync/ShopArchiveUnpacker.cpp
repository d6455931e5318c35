// SPDX-License-Identifier: MIT
#include "app/content/sync/ShopArchiveUnpacker.h"

namespace velmora::app {

ShopArchiveUnpacker::Outcome ShopArchiveUnpacker::unpack(const std::filesystem::path& archive,
                                                         const std::filesystem::path& documents,
                                                         const std::filesystem::path& folder) const
{
    engine::ZipExtractor extractor = m_extractor;
    extractor.setRequiredFolder(folder);
    const engine::ZipResult extracted = extractor.extract(archive, documents);
    return {!extracted.isError(), extracted.message};
}

} // namespace velmora::app
