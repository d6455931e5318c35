// SPDX-License-Identifier: MIT
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace velmora::app {

/// Folder chains and file tests in the documents and resource directories.
class FileHelper {
public:
    enum class Base { Documents, Resources };

    explicit FileHelper(std::filesystem::path documentsDir, std::filesystem::path resourcesDir = {});

    /// Makes sure every folder of the "/"-separated path exists below the documents directory,
    /// creating them one by one; true when they all exist at the end. Empty pieces are skipped; a
    /// piece that is a plain file, or a ".." piece, answers false.
    bool DocPathVerifyAndCreate(const std::string& path) const;
    /// True when the file can be opened for reading.
    bool FileExist(const std::string& path, Base base = Base::Resources) const;

    /// The place of a relative path below the documents directory, or nullopt when the path could
    /// lead out of it (absolute, a leading "/", a ".." piece).
    std::optional<std::filesystem::path> documentsPath(std::string_view relative) const;
    static bool staysInside(std::string_view relative);

    const std::filesystem::path& documentsDirectory() const { return m_documents; }
    const std::filesystem::path& resourcesDirectory() const { return m_resources; }

private:
    std::filesystem::path m_documents;
    std::filesystem::path m_resources;
};

} // namespace velmora::app
