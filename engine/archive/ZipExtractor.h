// SPDX-License-Identifier: MIT
#pragma once

#include "engine/archive/ZipResult.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>

namespace velmora::engine {

/// Unpacks a ZIP archive into a folder, all or nothing.
///
/// Every entry is checked before anything is written: an entry that is absolute, climbs with "..",
/// is a symbolic link, or would land outside the destination (through a link already there) fails the
/// whole archive, and so does an archive whose entries add up to more than the size limit or that holds
/// more entries than the entry limit (each entry costs a file and its bookkeeping, however small). The
/// entries are unpacked into a hidden staging folder inside the destination and moved into place only once
/// all of them have been read and checked, so a corrupt or interrupted archive leaves the files already in
/// the destination as they were; should the move into place itself fail part way (a folder entry
/// where a file has just landed, say), the files it replaced are put back and the new ones removed.
/// Unpacking writes over existing files and removes nothing.
///
/// Extraction runs on the calling (event) thread and is finished when extract() returns.
class ZipExtractor {
public:
    using Completion = std::function<void(const ZipResult& result)>;

    static constexpr std::uint64_t DefaultSizeLimit = 1024ull * 1024 * 1024;
    static constexpr std::uint64_t DefaultEntryLimit = 65536;

    explicit ZipExtractor(std::uint64_t maxUncompressedBytes = DefaultSizeLimit,
                          std::uint64_t maxEntries = DefaultEntryLimit)
        : m_maxUncompressedBytes(maxUncompressedBytes)
        , m_maxEntries(maxEntries)
    {
    }

    std::uint64_t sizeLimit() const { return m_maxUncompressedBytes; }
    std::uint64_t entryLimit() const { return m_maxEntries; }

    /// Confines the archive to one folder of the destination (a relative path): any other safe entry is
    /// left out and named in the result's `skipped`; unsafe entries still fail the whole archive.
    /// Folder entries on the way to it are passed over silently.
    void setRequiredFolder(std::filesystem::path folder) { m_requiredFolder = folder.lexically_normal(); }
    const std::filesystem::path& requiredFolder() const { return m_requiredFolder; }

    ZipResult extract(const std::filesystem::path& archive, const std::filesystem::path& destination) const;

    /// As above, then hands the result to `done` (before returning); result.isError() is the error flag.
    void extract(const std::filesystem::path& archive, const std::filesystem::path& destination,
                 const Completion& done) const;

    /// The staging folder's name inside the destination; archive entries in it are refused.
    static constexpr const char* StagingFolder = ".unpacking";

private:
    std::uint64_t m_maxUncompressedBytes;
    std::uint64_t m_maxEntries;
    std::filesystem::path m_requiredFolder;
};

} // namespace velmora::engine
