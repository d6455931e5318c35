// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace velmora::shop {

/// The files of one content folder (a shop's data or its pictures), in a fixed order, with a digest
/// of their names and bytes that tells whether anything changed since the last publication.
class ContentSet {
public:
    struct File {
        std::string relative; ///< "/"-separated, below the folder
        std::filesystem::path path;
        std::uintmax_t size = 0;
    };

    /// Every regular file below `folder`, hidden names (".DS_Store", ".git/") left out. Nothing
    /// when the folder is missing or cannot be walked; `error` then says why.
    static std::optional<ContentSet> scan(const std::filesystem::path& folder, std::string& error);

    const std::vector<File>& files() const { return m_files; }
    std::uintmax_t totalSize() const { return m_totalSize; }
    /// SHA-256 of every file's name, size and bytes, in hexadecimal; empty when a file cannot be read.
    std::string digest() const;

private:
    std::vector<File> m_files;
    std::uintmax_t m_totalSize = 0;
};

} // namespace velmora::shop
