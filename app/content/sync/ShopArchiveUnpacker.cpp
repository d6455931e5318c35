// SPDX-License-Identifier: MIT
#include "app/content/sync/ShopArchiveUnpacker.h"

#include <QtDebug>

namespace velmora::app {

ShopArchiveUnpacker::Outcome ShopArchiveUnpacker::unpack(const std::filesystem::path& archive,
                                                         const std::filesystem::path& documents,
                                                         const std::filesystem::path& folder) const
{
    engine::ZipExtractor extractor = m_extractor;
    extractor.setRequiredFolder(folder);
    const engine::ZipResult extracted = extractor.extract(archive, documents);
    for (const std::string& name : extracted.skipped)
        qWarning().noquote() << "unpacking" << QString::fromStdString(archive.filename().string())
                             << "left out" << QString::fromStdString(name) << "outside"
                             << QString::fromStdString(folder.generic_string());
    if (extracted.isError()) {
        // A refused archive keeps no place on the device: left in the mirror, it would take room
        // for nothing and stand in for the object whenever storage cannot be reached.
        std::error_code ignored;
        std::filesystem::remove(archive, ignored);
    }
    return {!extracted.isError(), extracted.message, extracted.skipped};
}

} // namespace velmora::app
