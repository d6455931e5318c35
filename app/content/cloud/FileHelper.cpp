// SPDX-License-Identifier: MIT
#include "app/content/cloud/FileHelper.h"

#include <QFile>
#include <QString>

#include <system_error>

namespace velmora::app {

// Keeps relative paths below a documents directory and makes or tests files and folders there.
// staysInside() judges the text alone, without asking the disk, and documentsPath() joins only
// what it accepts. DocPathVerifyAndCreate() does its own check piece by piece.
FileHelper::FileHelper(std::filesystem::path documentsDir, std::filesystem::path resourcesDir)
    : m_documents(std::move(documentsDir))
    , m_resources(std::move(resourcesDir))
{
}

bool FileHelper::staysInside(std::string_view relative)
{
    if (relative.empty())
        return true;
    // A NUL character could cut the path short in system calls that take C strings.
    if (relative.front() == '/' || relative.front() == '\\' || relative.find('\0') != std::string_view::npos)
        return false;
    if (std::filesystem::path(relative).has_root_name())
        return false;
    std::size_t start = 0;
    while (start <= relative.size()) {
        // A missing "/" gives npos, cut down to the length. "a/b" yields "a" and "b", then start
        // is 4 and the loop ends. Only a whole ".." piece matches, so "a..b" passes.
        const std::size_t end = std::min(relative.find('/', start), relative.size());
        if (relative.substr(start, end - start) == "..")
            return false;
        start = end + 1;
    }
    return true;
}

std::optional<std::filesystem::path> FileHelper::documentsPath(std::string_view relative) const
{
    if (!staysInside(relative))
        return std::nullopt;
    // An absolute right-hand side would replace m_documents, so any root is stripped first.
    return m_documents / std::filesystem::path(relative).relative_path();
}

bool FileHelper::DocPathVerifyAndCreate(const std::string& path) const
{
    std::filesystem::path current = m_documents;
    std::size_t start = 0;
    while (start <= path.size()) {
        const std::size_t end = std::min(path.find('/', start), path.size());
        const std::string piece = path.substr(start, end - start);
        start = end + 1;
        if (piece.empty())
            continue;
        // Pieces are appended one by one, so only a parent piece could lead out of the directory.
        if (piece == "..")
            return false;
        current /= piece;
        std::error_code error;
        // A folder already there is kept, which makes repeated calls harmless.
        if (std::filesystem::is_directory(current, error))
            continue;
        if (!std::filesystem::create_directory(current, error) || error)
            return false;
    }
    return true;
}

bool FileHelper::FileExist(const std::string& path, Base base) const
{
    const std::filesystem::path full = (base == Base::Documents ? m_documents : m_resources) / path;
    QFile file(QString::fromStdString(full.string()));
    return file.open(QIODevice::ReadOnly);
}

} // namespace velmora::app
