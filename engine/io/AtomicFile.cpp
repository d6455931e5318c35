// SPDX-License-Identifier: MIT
#include "engine/io/AtomicFile.h"

#include "engine/io/TemporaryName.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace velmora::engine::io {

namespace {

std::string failure(const std::filesystem::path& path, const char* what, int error)
{
    return path.string() + ": " + what + " (" + std::strerror(error) + ")";
}

bool writeAll(int fd, const std::string& bytes)
{
    const char* data = bytes.data();
    std::size_t left = bytes.size();
    while (left > 0) {
        const ssize_t put = ::write(fd, data, left);
        if (put < 0 && errno == EINTR)
            continue;
        if (put <= 0)
            return false;
        data += put;
        left -= static_cast<std::size_t>(put);
    }
    return true;
}

} // namespace

std::optional<std::string> writeFileAtomically(const std::filesystem::path& path, const std::string& bytes,
                                               Durability durability)
{
    // The temporary file carries the name every such write uses, so the next start can tell one that
    // a killed process left from anything else and remove it.
    std::string temporary = temporaryTemplate(path);
    const int fd = ::mkostemp(temporary.data(), O_CLOEXEC);
    if (fd < 0)
        return failure(path, "cannot be written", errno);
    // mkostemp makes the file private; the replacement keeps the mode of the file it replaces.
    struct stat standing {};
    const mode_t mode = ::stat(path.c_str(), &standing) == 0 ? (standing.st_mode & 07777) : 0644;
    int error = 0;
    const char* what = "cannot be written";
    errno = 0;
    if (::fchmod(fd, mode) != 0 || !writeAll(fd, bytes) ||
        (durability == Durability::Synced && ::fsync(fd) != 0))
        error = errno != 0 ? errno : EIO; // a write that took nothing sets no errno
    if (::close(fd) != 0 && error == 0)
        error = errno;
    if (error == 0 && ::rename(temporary.c_str(), path.c_str()) != 0) {
        error = errno;
        what = "cannot be replaced";
    }
    if (error == 0)
        return std::nullopt;
    ::unlink(temporary.c_str());
    return failure(path, what, error);
}

} // namespace velmora::engine::io
