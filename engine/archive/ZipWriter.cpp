// SPDX-License-Identifier: MIT
#include "engine/archive/ZipWriter.h"

#include "engine/archive/LibZip.h"
#include "engine/archive/ZipEntryPath.h"
#include "engine/io/AtomicFile.h"

#include <algorithm>
#include <array>
#include <cctype>

namespace velmora::engine {

namespace fs = std::filesystem;

namespace {

// Looks only at the file name's extension, never at the bytes: "Photo.JPG" gives ".jpg" and counts
// as compressed, while a name without an extension gives an empty string and does not.
bool isAlreadyCompressed(const fs::path& source)
{
    static constexpr std::array<std::string_view, 7> extensions{".png",  ".jpg", ".jpeg", ".gif",
                                                                ".webp", ".zip", ".gz"};
    std::string extension = source.extension().string();
    // std::tolower is undefined for negative values, which a plain char can hold for non-ASCII
    // bytes, hence the unsigned char parameter.
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return std::find(extensions.begin(), extensions.end(), extension) != extensions.end();
}

/// libzip writes no file at all for an archive without entries; a shop without pictures still
/// publishes a valid (empty) images archive.
ZipResult writeEmptyArchive(const fs::path& archivePath)
{
    // The end-of-central-directory record alone: signature, then zero counts, sizes and offsets.
    static constexpr char EndRecord[22] = {'P', 'K', 5, 6};
    // The length is passed explicitly because the record is mostly zero bytes: built from the
    // pointer alone, the string would end after the first four. A result that tests true means the
    // write failed.
    if (io::writeFileAtomically(archivePath, std::string(EndRecord, sizeof EndRecord)))
        return ZipResult::failure(ZipError::WriteFailed, "cannot write archive " + archivePath.string());
    return ZipResult::ok();
}

// Frees the archive handle and drops its pending changes, so the handle must not be used
// afterwards. A message that quotes strerror(archive) is still sound, since arguments are built
// before this body runs.
ZipResult fail(zip_t* archive, ZipError error, std::string message)
{
    LibZip::get().discard(archive);
    return ZipResult::failure(error, std::move(message));
}

} // namespace

// Checks every entry before touching the disk, so one bad name or missing source fails the call
// with no folder created and no archive begun.
ZipResult ZipWriter::write(const fs::path& archivePath, const std::vector<Entry>& entries)
{
    for (const Entry& entry : entries) {
        const auto relative = ZipEntryPath::relativePath(entry.name);
        if (!relative || relative->empty() || ZipEntryPath::isFolder(entry.name))
            return ZipResult::failure(ZipError::UnsafeEntry, "unsafe entry path: " + entry.name);
        std::error_code ec;
        // The error_code overload does not throw: a path that cannot be examined simply counts as
        // no regular file.
        if (!fs::is_regular_file(entry.source, ec))
            return ZipResult::failure(ZipError::CannotOpen, "no such file: " + entry.source.string());
    }

    std::error_code ec;
    if (archivePath.has_parent_path())
        fs::create_directories(archivePath.parent_path(), ec);
    // Comes before the library is loaded, so an empty archive can be written even where libzip is
    // unavailable.
    if (entries.empty())
        return writeEmptyArchive(archivePath);
    if (auto unavailable = LibZip::load())
        return ZipResult::failure(ZipError::WriteFailed,
                                  "cannot create archive " + archivePath.string() + ": " + *unavailable);
    int code = 0;
    // libzip writes into a temporary file beside the archive and renames it over the old one on close.
    zip_t* archive = LibZip::get().open(archivePath.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &code);
    if (!archive)
        return ZipResult::failure(ZipError::WriteFailed, "cannot create archive " + archivePath.string());

    for (const Entry& entry : entries) {
        // Start 0 and length -1 take the whole file. libzip reads the bytes only on close, so the
        // source files must stay in place until then.
        zip_source_t* source = LibZip::get().sourceFile(archive, entry.source.c_str(), 0, -1);
        if (!source)
            return fail(archive, ZipError::CannotOpen, "cannot read " + entry.source.string());
        const zip_int64_t index =
            LibZip::get().fileAdd(archive, entry.name.c_str(), source, ZIP_FL_ENC_UTF_8);
        if (index < 0) {
            // The archive takes ownership of a source only when the add succeeds; after a failure
            // it must be freed here, before the archive is discarded.
            LibZip::get().sourceFree(source);
            return fail(archive, ZipError::WriteFailed,
                        "cannot add " + entry.name + ": " + LibZip::get().strerror(archive));
        }
        const auto at = static_cast<zip_uint64_t>(index);
        const zip_int32_t method = isAlreadyCompressed(entry.source) ? ZIP_CM_STORE : ZIP_CM_DEFLATE;
        if (LibZip::get().setFileCompression(archive, at, method, 0) != 0)
            return fail(archive, ZipError::WriteFailed, "cannot set compression of " + entry.name);
        // Regular file, rw-r--r--, so that unpacking on any system yields plain files.
        if (LibZip::get().fileSetExternalAttributes(archive, at, 0, ZIP_OPSYS_UNIX, (0100644u) << 16) != 0)
            return fail(archive, ZipError::WriteFailed, "cannot set attributes of " + entry.name);
    }
    // The compressing and writing happen here. A successful close frees the handle, but a failed
    // one leaves it open, so it can still be asked for its error and must then be discarded.
    if (LibZip::get().close(archive) != 0)
        return fail(archive, ZipError::WriteFailed,
                    "cannot write archive " + archivePath.string() + ": " + LibZip::get().strerror(archive));
    return ZipResult::ok();
}

// The prefix is joined as plain text, with no separator added: "img/" and "a.png" give
// "img/a.png", but "img" gives "imga.png".
ZipResult ZipWriter::writeFolder(const fs::path& archive, const fs::path& folder,
                                 const std::vector<std::string>& relativePaths, const std::string& prefix)
{
    std::vector<Entry> entries;
    entries.reserve(relativePaths.size());
    for (const std::string& relative : relativePaths) {
        // Checked before the join below, because appending an absolute path to a folder would
        // replace the folder. write() then checks the prefixed name as well.
        if (!ZipEntryPath::relativePath(relative))
            return ZipResult::failure(ZipError::UnsafeEntry, "unsafe source path: " + relative);
        entries.push_back({prefix + relative, folder / relative});
    }
    return write(archive, entries);
}

} // namespace velmora::engine
