// SPDX-License-Identifier: MIT
#include "app/core/DocumentsDirectory.h"

#include "engine/archive/ZipExtractor.h"
#include "engine/io/TemporaryName.h"

#include <system_error>
#include <vector>

namespace velmora::app {

namespace fs = std::filesystem;

namespace {

/// Lists the files below the folder into `files` and counts what cannot be read into `failures`; a
/// folder that cannot be opened or read to its end costs only itself.
void collectFiles(const fs::path& folder, std::vector<fs::path>& files, int& failures)
{
    std::error_code ec;
    fs::directory_iterator it(folder, ec);
    std::vector<fs::path> folders;
    for (; !ec && it != fs::directory_iterator(); it.increment(ec)) {
        // A separate error code for the entry's type keeps one unreadable entry from ending the
        // loop, which stops on `ec`.
        std::error_code typeError;
        // symlink_status() does not follow links, so a link to a folder lands in `files` and is
        // never descended into.
        const fs::file_status status = it->symlink_status(typeError);
        if (typeError)
            ++failures;
        else if (fs::is_directory(status))
            folders.push_back(it->path());
        else
            files.push_back(it->path());
    }
    if (ec)
        ++failures;
    // Inner folders wait until this listing is finished.
    for (const fs::path& inner : folders)
        collectFiles(inner, files, failures);
}

} // namespace

int deleteFilesBelow(const fs::path& directory)
{
    std::vector<fs::path> files;
    int failures = 0;
    collectFiles(directory, files, failures);
    // Deleting starts only once the walk is over, so no folder changes while it is being listed.
    for (const fs::path& file : files) {
        std::error_code removeError;
        // remove() returns false without an error for a file that has already gone; that counts as
        // a failure too.
        if (!fs::remove(file, removeError) || removeError)
            ++failures;
    }
    return failures;
}

int removeInterruptedWrites(const fs::path& documents)
{
    int removed = 0;
    // An empty path would make the staging folder relative to the working directory.
    if (documents.empty())
        return removed;
    std::error_code ec;
    const fs::path stage = documents / engine::ZipExtractor::StagingFolder;
    // On error remove_all() returns the largest count, not zero, hence the check of `ec` after it.
    // The folder adds one to the result whatever it held: with two temporary files elsewhere the
    // result is 3.
    if (fs::is_directory(fs::symlink_status(stage, ec)) && fs::remove_all(stage, ec) > 0 && !ec)
        ++removed;
    std::vector<fs::path> files;
    int unreadable = 0;
    collectFiles(documents, files, unreadable);
    for (const fs::path& file : files) {
        std::error_code removeError;
        if (engine::io::isTemporaryName(file.filename().string()) &&
            fs::is_regular_file(fs::symlink_status(file, removeError)) && fs::remove(file, removeError))
            ++removed;
    }
    return removed;
}

} // namespace velmora::app
