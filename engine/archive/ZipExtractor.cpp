// SPDX-License-Identifier: MIT
#include "engine/archive/ZipExtractor.h"

#include "engine/archive/LibZip.h"
#include "engine/archive/ZipEntryPath.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <memory>
#include <set>
#include <vector>

namespace velmora::engine {

namespace fs = std::filesystem;

namespace {

struct ArchiveCloser {
    void operator()(zip_t* archive) const { LibZip::get().discard(archive); }
};
using ArchivePtr = std::unique_ptr<zip_t, ArchiveCloser>;

struct EntryCloser {
    void operator()(zip_file_t* file) const { LibZip::get().fclose(file); }
};
using EntryPtr = std::unique_ptr<zip_file_t, EntryCloser>;

class FileDescriptor {
public:
    explicit FileDescriptor(int fd)
        : m_fd(fd)
    {
    }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    ~FileDescriptor()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    int get() const { return m_fd; }
    bool close()
    {
        const int fd = m_fd;
        m_fd = -1;
        return ::close(fd) == 0;
    }

private:
    int m_fd;
};

struct PlannedEntry {
    zip_uint64_t index = 0;
    fs::path relative;
    bool isFolder = false;
    zip_uint64_t size = 0;
    /// The first folder on the entry's way that the destination lacks, if any (relative).
    fs::path missingFolder;
};

bool isSymlinkEntry(zip_t* archive, zip_uint64_t index)
{
    zip_uint8_t opsys = 0;
    zip_uint32_t attributes = 0;
    if (LibZip::get().fileGetExternalAttributes(archive, index, 0, &opsys, &attributes) != 0)
        return false;
    // Only archives made on Unix-like systems carry file types, in the high 16 bits.
    if (opsys != ZIP_OPSYS_UNIX)
        return false;
    return ((attributes >> 16) & S_IFMT) == S_IFLNK;
}

ZipResult openArchive(const fs::path& path, ArchivePtr& out)
{
    if (auto unavailable = LibZip::load())
        return ZipResult::failure(ZipError::CannotOpen,
                                  "cannot open archive " + path.string() + ": " + *unavailable);
    int code = 0;
    zip_t* archive = LibZip::get().open(path.c_str(), ZIP_RDONLY | ZIP_CHECKCONS, &code);
    if (!archive) {
        zip_error_t error;
        LibZip::get().errorInitWithCode(&error, code);
        std::string message =
            "cannot open archive " + path.string() + ": " + LibZip::get().errorStrerror(&error);
        LibZip::get().errorFini(&error);
        const bool missing = code == ZIP_ER_NOENT || code == ZIP_ER_OPEN;
        return ZipResult::failure(missing ? ZipError::CannotOpen : ZipError::Corrupt, std::move(message));
    }
    out.reset(archive);
    return ZipResult::ok();
}

/// Whether `path` lies below `folder` (strictly), or, with `orOnTheWay`, is `folder` or leads to it.
bool liesBelow(const fs::path& path, const fs::path& folder, bool orOnTheWay)
{
    auto p = path.begin();
    for (auto f = folder.begin(); f != folder.end(); ++f, ++p) {
        if (p == path.end())
            return orOnTheWay;
        if (*p != *f)
            return false;
    }
    return p != path.end() || orOnTheWay;
}

/// Reads every entry's header and checks the count, names, kinds, the required folder and the total
/// size before anything is written.
ZipResult planEntries(zip_t* archive, std::uint64_t sizeLimit, std::uint64_t entryLimit,
                      const fs::path& requiredFolder, std::vector<PlannedEntry>& plan,
                      std::vector<std::string>& skipped)
{
    const zip_int64_t count = LibZip::get().getNumEntries(archive, 0);
    // The central directory gives the count up front: too many entries are refused before one is read.
    if (count > 0 && static_cast<std::uint64_t>(count) > entryLimit)
        return ZipResult::failure(ZipError::TooLarge,
                                  "archive holds more than " + std::to_string(entryLimit) + " entries");
    std::uint64_t total = 0;
    for (zip_int64_t i = 0; i < count; ++i) {
        const auto index = static_cast<zip_uint64_t>(i);
        zip_stat_t stat;
        if (LibZip::get().statIndex(archive, index, 0, &stat) != 0 || !(stat.valid & ZIP_STAT_NAME))
            return ZipResult::failure(ZipError::Corrupt, "unreadable entry header " + std::to_string(i));
        const std::string name = stat.name;
        const auto relative = ZipEntryPath::relativePath(name);
        if (!relative)
            return ZipResult::failure(ZipError::UnsafeEntry, "unsafe entry path: " + name);
        if (isSymlinkEntry(archive, index))
            return ZipResult::failure(ZipError::UnsafeEntry, "link entry: " + name);
        PlannedEntry entry{index, *relative, ZipEntryPath::isFolder(name), 0};
        if (entry.relative.empty()) {
            if (entry.isFolder)
                continue; // "./": the destination itself
            return ZipResult::failure(ZipError::UnsafeEntry, "file entry without a name: " + name);
        }
        if (*entry.relative.begin() == ZipExtractor::StagingFolder)
            return ZipResult::failure(ZipError::UnsafeEntry, "entry in the staging folder: " + name);
        if (!requiredFolder.empty() && !liesBelow(entry.relative, requiredFolder, false)) {
            // Safe but stray (a packer's own folder, a file beside the shop's folder): left out.
            if (!entry.isFolder || !liesBelow(requiredFolder, entry.relative, true))
                skipped.push_back(name);
            continue;
        }
        if (!entry.isFolder) {
            if (!(stat.valid & ZIP_STAT_SIZE))
                return ZipResult::failure(ZipError::Corrupt, "entry without a size: " + name);
            entry.size = stat.size;
            if (entry.size > sizeLimit || total > sizeLimit - entry.size)
                return ZipResult::failure(ZipError::TooLarge, "archive unpacks to more than " +
                                                                  std::to_string(sizeLimit) + " bytes");
            total += entry.size;
        }
        plan.push_back(std::move(entry));
    }
    const bool anyFile =
        std::any_of(plan.begin(), plan.end(), [](const PlannedEntry& e) { return !e.isFolder; });
    if (!anyFile && !skipped.empty())
        return ZipResult::failure(ZipError::OffTarget, "no file inside " + requiredFolder.generic_string() +
                                                           ", first: " + skipped.front());
    return ZipResult::ok();
}

/// Folders made on the way, so that an archive of many files in few folders asks for each once.
class MadeFolders {
public:
    void make(const fs::path& folder)
    {
        if (m_made.count(folder))
            return;
        std::error_code ec;
        fs::create_directories(folder, ec);
        if (!ec)
            m_made.insert(folder);
    }

private:
    std::set<fs::path> m_made;
};

ZipResult unpackEntry(zip_t* archive, const PlannedEntry& entry, const fs::path& target,
                      std::vector<char>& buffer, MadeFolders& folders)
{
    const std::string name = entry.relative.generic_string();
    EntryPtr file(LibZip::get().fopenIndex(archive, entry.index, 0));
    if (!file)
        return ZipResult::failure(ZipError::Corrupt,
                                  "cannot read entry " + name + ": " + LibZip::get().strerror(archive));

    folders.make(target.parent_path());
    FileDescriptor out(::open(target.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644));
    if (out.get() < 0)
        return ZipResult::failure(ZipError::WriteFailed, "cannot stage " + name);

    zip_uint64_t written = 0;
    for (;;) {
        const zip_int64_t got = LibZip::get().fread(file.get(), buffer.data(), buffer.size());
        if (got < 0)
            return ZipResult::failure(ZipError::Corrupt, "entry " + name + " is damaged: " +
                                                             LibZip::get().fileStrerror(file.get()));
        if (got == 0)
            break;
        written += static_cast<zip_uint64_t>(got);
        // The size limit was checked on the declared sizes; never write more than was declared.
        if (written > entry.size)
            return ZipResult::failure(ZipError::Corrupt, "entry " + name + " is longer than declared");
        const char* data = buffer.data();
        auto left = static_cast<std::size_t>(got);
        while (left > 0) {
            const ssize_t put = ::write(out.get(), data, left);
            if (put <= 0)
                return ZipResult::failure(ZipError::WriteFailed, "cannot write " + name);
            data += put;
            left -= static_cast<std::size_t>(put);
        }
    }
    if (written != entry.size)
        return ZipResult::failure(ZipError::Corrupt, "entry " + name + " is shorter than declared");
    if (!out.close())
        return ZipResult::failure(ZipError::WriteFailed, "cannot write " + name);
    return ZipResult::ok();
}

/// Checks that every folder on the way to each entry is a real folder inside the destination, so that
/// no link already there can carry a file elsewhere, and that no folder stands where a file goes.
/// Notes on each entry the first folder on its way that the destination lacks: nothing below it can
/// be in the way, and the staged folder can move there whole.
ZipResult checkLandingPlaces(const fs::path& destination, std::vector<PlannedEntry>& plan)
{
    std::set<fs::path> checked;
    std::set<fs::path> missing;
    for (PlannedEntry& entry : plan) {
        fs::path place = destination;
        fs::path relative;
        const auto last = std::prev(entry.relative.end());
        for (auto part = entry.relative.begin(); part != entry.relative.end(); ++part) {
            place /= *part;
            relative /= *part;
            const bool isLeaf = part == last && !entry.isFolder;
            if (!isLeaf && checked.count(place))
                continue;
            if (!isLeaf && missing.count(relative)) {
                entry.missingFolder = relative;
                break;
            }
            std::error_code ec;
            const fs::file_status status = fs::symlink_status(place, ec);
            if (!fs::exists(status)) {
                if (!isLeaf) {
                    missing.insert(relative);
                    entry.missingFolder = relative;
                }
                break;
            }
            if (isLeaf) {
                if (fs::is_directory(status))
                    return ZipResult::failure(ZipError::WriteFailed,
                                              "a folder stands where a file goes: " + place.string());
                break;
            }
            if (fs::is_symlink(status))
                return ZipResult::failure(ZipError::UnsafeEntry, "entry would land outside the destination "
                                                                 "through a link: " +
                                                                     entry.relative.generic_string());
            if (!fs::is_directory(status))
                return ZipResult::failure(ZipError::WriteFailed,
                                          "a file stands where a folder goes: " + place.string());
            checked.insert(place);
        }
    }
    return ZipResult::ok();
}

/// What the move into place changed, so that a move that fails part way can put the destination back
/// as it was: each file replaced keeps a link (or a copy) of its old self in the stage, each file and
/// folder that is new is noted.
class Placement {
public:
    explicit Placement(fs::path previous)
        : m_previous(std::move(previous))
    {
    }

    /// Makes the folder and those on the way to it, noting the ones that were not there.
    bool makeFolder(const fs::path& folder)
    {
        if (m_present.count(folder))
            return true;
        std::vector<fs::path> missing;
        std::error_code ec;
        for (fs::path at = folder; !at.empty() && !fs::exists(fs::symlink_status(at, ec));
             at = at.parent_path())
            missing.push_back(at);
        fs::create_directories(folder, ec);
        m_folders.insert(m_folders.end(), missing.rbegin(), missing.rend());
        if (!ec)
            m_present.insert(folder);
        return !ec;
    }

    /// Moves a staged folder to a place that holds nothing yet.
    bool placeFolder(const fs::path& staged, const fs::path& target, std::error_code& ec)
    {
        fs::rename(staged, target, ec);
        if (ec)
            return false;
        m_wholeFolders.push_back(target);
        return true;
    }

    /// Moves the staged file over its target, keeping the file it replaces until the move is done.
    bool place(const fs::path& staged, const fs::path& target, const fs::path& relative, std::error_code& ec)
    {
        fs::path kept;
        if (fs::exists(fs::symlink_status(target, ec))) {
            kept = m_previous / relative;
            fs::create_directories(kept.parent_path(), ec);
            fs::create_hard_link(target, kept, ec);
            if (ec)
                fs::copy_file(target, kept, ec); // a file system without hard links
            if (ec)
                return false;
        }
        // A rename replaces each file whole: a reader sees the old file or the new one, never a mix.
        fs::rename(staged, target, ec);
        if (ec)
            return false;
        m_files.push_back({target, kept});
        return true;
    }

    /// Puts back what the move changed, newest first.
    void undo()
    {
        std::error_code ec;
        for (auto file = m_files.rbegin(); file != m_files.rend(); ++file) {
            if (file->kept.empty())
                fs::remove(file->target, ec);
            else
                fs::rename(file->kept, file->target, ec);
        }
        for (const fs::path& folder : m_wholeFolders)
            fs::remove_all(folder, ec);
        for (auto folder = m_folders.rbegin(); folder != m_folders.rend(); ++folder)
            fs::remove(*folder, ec); // only while empty
    }

private:
    struct PlacedFile {
        fs::path target;
        fs::path kept; ///< the file it replaced, or empty for a new file
    };
    fs::path m_previous;
    std::vector<PlacedFile> m_files;
    std::vector<fs::path> m_folders;
    std::vector<fs::path> m_wholeFolders; ///< moved in whole where nothing was
    std::set<fs::path> m_present;         ///< folders known to stand
};

ZipResult moveIntoPlace(const fs::path& incoming, const fs::path& previous, const fs::path& destination,
                        const std::vector<PlannedEntry>& plan)
{
    Placement placement(previous);
    const auto failed = [&placement](std::string message) {
        placement.undo();
        return ZipResult::failure(ZipError::WriteFailed, std::move(message));
    };
    // A folder the destination lacks moves whole, in one rename: on a first unpack that is nearly
    // every file, and a rename apiece costs about as much as writing the small files did.
    std::set<fs::path> wholeFolders;
    for (const PlannedEntry& entry : plan) {
        if (entry.missingFolder.empty() || wholeFolders.count(entry.missingFolder))
            continue;
        std::error_code ec;
        if (!fs::is_directory(incoming / entry.missingFolder, ec))
            continue; // only folder entries below it: made one by one below
        const fs::path target = destination / entry.missingFolder;
        if (!placement.makeFolder(target.parent_path()) ||
            !placement.placeFolder(incoming / entry.missingFolder, target, ec))
            return failed("cannot move " + entry.missingFolder.generic_string() + ": " + ec.message());
        wholeFolders.insert(entry.missingFolder);
    }
    std::set<fs::path> moved; // an archive may hold a name twice; the last copy was staged
    for (const PlannedEntry& entry : plan) {
        const fs::path target = destination / entry.relative;
        if (entry.isFolder) {
            if (!placement.makeFolder(target))
                return failed("cannot create " + target.string());
            continue;
        }
        if (wholeFolders.count(entry.missingFolder) || !moved.insert(entry.relative).second)
            continue;
        std::error_code ec;
        if (!placement.makeFolder(target.parent_path()) ||
            !placement.place(incoming / entry.relative, target, entry.relative, ec))
            return failed("cannot move " + entry.relative.generic_string() + ": " + ec.message());
    }
    return ZipResult::ok();
}

/// The staging folder inside the destination: made fresh for one unpack, so a stage left by one that
/// was cut short (the process ended) goes with it, and removed when the unpack ends.
class Stage {
public:
    explicit Stage(const fs::path& destination)
        : m_path(destination / ZipExtractor::StagingFolder)
    {
        std::error_code ec;
        fs::remove_all(m_path, ec);
        m_made = !ec && fs::create_directory(m_path, ec) && !ec;
    }
    Stage(const Stage&) = delete;
    Stage& operator=(const Stage&) = delete;
    ~Stage()
    {
        std::error_code ec;
        fs::remove_all(m_path, ec);
    }
    bool isMade() const { return m_made; }
    /// Where the entries are unpacked, and where the files they replace are kept until all are in place.
    fs::path incoming() const { return m_path / "incoming"; }
    fs::path previous() const { return m_path / "previous"; }

private:
    fs::path m_path;
    bool m_made = false;
};

fs::path normalizedDestination(const fs::path& destination)
{
    fs::path result = fs::absolute(destination).lexically_normal();
    if (!result.has_filename() && result.has_parent_path() && result != result.root_path())
        result = result.parent_path();
    std::error_code ec;
    const fs::path canonical = fs::weakly_canonical(result, ec);
    return ec ? result : canonical;
}

} // namespace

ZipResult ZipExtractor::extract(const fs::path& archivePath, const fs::path& destinationPath) const
{
    ArchivePtr archive;
    if (ZipResult opened = openArchive(archivePath, archive); opened.isError())
        return opened;

    std::vector<PlannedEntry> plan;
    std::vector<std::string> skipped;
    if (ZipResult planned =
            planEntries(archive.get(), m_maxUncompressedBytes, m_maxEntries, m_requiredFolder, plan, skipped);
        planned.isError())
        return planned;

    std::error_code ec;
    fs::create_directories(destinationPath, ec);
    const fs::path destination = normalizedDestination(destinationPath);
    if (!fs::is_directory(destination))
        return ZipResult::failure(ZipError::WriteFailed, "cannot create " + destination.string());
    if (ZipResult places = checkLandingPlaces(destination, plan); places.isError())
        return places;

    // Staging inside the destination keeps the final renames on one file system and needs no right
    // beyond the destination's own.
    const Stage stageDir(destination);
    if (!stageDir.isMade())
        return ZipResult::failure(ZipError::WriteFailed,
                                  "cannot create a staging folder in " + destination.string());

    std::vector<char> buffer(256 * 1024);
    MadeFolders staged;
    for (const PlannedEntry& entry : plan) {
        if (entry.isFolder)
            continue;
        if (ZipResult unpacked =
                unpackEntry(archive.get(), entry, stageDir.incoming() / entry.relative, buffer, staged);
            unpacked.isError())
            return unpacked;
    }
    ZipResult moved = moveIntoPlace(stageDir.incoming(), stageDir.previous(), destination, plan);
    moved.skipped = std::move(skipped);
    return moved;
}

void ZipExtractor::extract(const fs::path& archive, const fs::path& destination, const Completion& done) const
{
    const ZipResult result = extract(archive, destination);
    if (done)
        done(result);
}

} // namespace velmora::engine
