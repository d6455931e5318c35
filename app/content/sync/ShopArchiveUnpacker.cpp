// SPDX-License-Identifier: MIT
#include "app/content/sync/ShopArchiveUnpacker.h"

#include <QTemporaryDir>

#include <vector>

namespace velmora::app {

namespace fs = std::filesystem;

namespace {

bool startsWith(const fs::path& path, const fs::path& prefix)
{
    auto p = path.begin();
    for (auto q = prefix.begin(); q != prefix.end(); ++q, ++p)
        if (p == path.end() || *p != *q)
            return false;
    return p != path.end();
}

/// Every folder from `documents` down to the file's folder must be a real folder (or not exist yet),
/// and no folder may stand where the file goes: a link placed in the documents directory must not
/// carry a shop's file elsewhere.
bool landsSafely(const fs::path& documents, const fs::path& relative, std::string& why)
{
    fs::path place = documents;
    const auto last = std::prev(relative.end());
    for (auto part = relative.begin(); part != relative.end(); ++part) {
        place /= *part;
        std::error_code ec;
        const fs::file_status status = fs::symlink_status(place, ec);
        if (!fs::exists(status))
            return true;
        if (part == last) {
            if (fs::is_directory(status) || fs::is_symlink(status)) {
                why = "a folder or link stands where a file goes: " + relative.generic_string();
                return false;
            }
            return true;
        }
        if (!fs::is_directory(status) || fs::is_symlink(status)) {
            why = "not a folder on the way to " + relative.generic_string();
            return false;
        }
    }
    return true;
}

} // namespace

ShopArchiveUnpacker::Outcome ShopArchiveUnpacker::unpack(const fs::path& archive, const fs::path& documents,
                                                         const fs::path& folder) const
{
    const fs::path allowed = folder.lexically_normal();
    QTemporaryDir staging(QString::fromStdString((documents / StagingPrefix).string() + "XXXXXX"));
    if (!staging.isValid())
        return {false, "no staging folder in " + documents.string()};
    const fs::path stage = staging.path().toStdString();

    const engine::ZipResult extracted = m_extractor.extract(archive, stage);
    if (extracted.isError())
        return {false, extracted.message};

    std::vector<fs::path> files;
    std::error_code ec;
    for (auto it = fs::recursive_directory_iterator(stage, ec); !ec && it != fs::recursive_directory_iterator();
         it.increment(ec)) {
        if (it->is_directory())
            continue;
        const fs::path relative = it->path().lexically_relative(stage);
        if (!startsWith(relative, allowed))
            return {false, "entry outside " + allowed.generic_string() + ": " + relative.generic_string()};
        std::string why;
        if (!landsSafely(documents, relative, why))
            return {false, why};
        files.push_back(relative);
    }
    if (ec)
        return {false, "cannot walk the unpacked archive: " + ec.message()};

    for (const fs::path& relative : files) {
        const fs::path target = documents / relative;
        fs::create_directories(target.parent_path(), ec);
        fs::rename(stage / relative, target, ec);
        if (ec)
            return {false, "cannot move " + relative.generic_string() + " into place: " + ec.message()};
    }
    return {true, {}};
}

} // namespace velmora::app
