// SPDX-License-Identifier: MIT
#include "engine/io/WholeFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace velmora::engine::io {

namespace {

WholeFileRead refused(std::string why)
{
    WholeFileRead result;
    result.reason = std::move(why);
    return result;
}

WholeFileRead systemError(int error)
{
    WholeFileRead result =
        refused(error == ENOENT || error == ENOTDIR ? "no such file" : std::strerror(error));
    result.missing = error == ENOENT || error == ENOTDIR;
    return result;
}

/// Closes the descriptor on every way out.
class OpenFile {
public:
    explicit OpenFile(int fd)
        : m_fd(fd)
    {
    }
    ~OpenFile()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    OpenFile(const OpenFile&) = delete;
    OpenFile& operator=(const OpenFile&) = delete;
    int fd() const { return m_fd; }

private:
    int m_fd;
};

} // namespace

WholeFileRead readWholeFileWithin(const std::filesystem::path& path, std::size_t maxBytes)
{
    // Not blocking: a pipe or device at the path must be refused below, not waited on.
    const OpenFile file(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
    if (file.fd() < 0)
        return systemError(errno);
    struct stat info {};
    if (::fstat(file.fd(), &info) != 0)
        return systemError(errno);
    // A folder opens for reading on Linux and would then read as empty.
    if (!S_ISREG(info.st_mode))
        return refused("not a file");
    const auto size = static_cast<std::size_t>(info.st_size);
    if (size > maxBytes) {
        WholeFileRead result = refused("larger than the limit");
        result.tooLarge = true;
        return result;
    }
    // Into room for the whole file; a file that grew meanwhile is read on until its end, in blocks
    // that leave the room of the usual case untouched.
    std::string bytes(size, '\0');
    std::size_t filled = 0;
    char block[16 * 1024];
    for (;;) {
        const bool full = filled == bytes.size();
        const ssize_t got = full ? ::read(file.fd(), block, sizeof block)
                                 : ::read(file.fd(), bytes.data() + filled, bytes.size() - filled);
        if (got < 0) {
            if (errno == EINTR)
                continue;
            return refused(std::strerror(errno));
        }
        if (got == 0)
            break;
        if (full) {
            if (bytes.size() + static_cast<std::size_t>(got) > maxBytes) {
                WholeFileRead result = refused("larger than the limit");
                result.tooLarge = true;
                return result;
            }
            bytes.append(block, static_cast<std::size_t>(got));
        }
        filled += static_cast<std::size_t>(got);
    }
    bytes.resize(filled);
    WholeFileRead result;
    result.bytes = std::move(bytes);
    return result;
}

std::optional<std::string> readWholeFile(const std::filesystem::path& path, std::string* reason)
{
    WholeFileRead read = readWholeFileWithin(path);
    if (!read.bytes && reason)
        *reason = std::move(read.reason);
    return std::move(read.bytes);
}

} // namespace velmora::engine::io
