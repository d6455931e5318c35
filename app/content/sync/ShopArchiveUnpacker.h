// SPDX-License-Identifier: MIT
#pragma once

#include "engine/archive/ZipExtractor.h"

#include <filesystem>
#include <string>
#include <vector>

namespace velmora::app {

/// Unpacks a shop's data or images archive into the documents directory.
///
/// The entries carry their paths from the root of the documents directory, and each one must lie
/// below the one folder the archive is for (velmora/v1.0/pizza-shops/<shop>/data, or .../images): any
/// other entry (a packer's own folder, a stray file beside the shop's folder) is left out and logged,
/// never written. Corrupt archives, links, absolute entries and entries that climb out with ".." are
/// refused whole, and so is an archive with no file for its folder. Every entry
/// is checked before anything is written and the files are staged before they replace the ones in
/// place, so a refused or broken archive leaves the content as it was; the refused archive itself is
/// removed from the mirror, so nothing of it stays. Unpacking writes over existing files and removes
/// nothing else.
class ShopArchiveUnpacker {
public:
    struct Outcome {
        bool ok = false;
        std::string message;              ///< why it failed, for logs
        std::vector<std::string> skipped; ///< entries left out, as outside the folder
    };

    explicit ShopArchiveUnpacker(engine::ZipExtractor extractor = engine::ZipExtractor())
        : m_extractor(extractor)
    {
    }

    /// `folder` is relative to `documents`, e.g. "velmora/v1.0/pizza-shops/7/data".
    Outcome unpack(const std::filesystem::path& archive, const std::filesystem::path& documents,
                   const std::filesystem::path& folder) const;

private:
    engine::ZipExtractor m_extractor;
};

} // namespace velmora::app
