// SPDX-License-Identifier: MIT
#include "engine/io/AtomicFile.h"

#include "engine/io/TemporaryName.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <iterator>
#include <utility>

namespace velmora::engine::io {

namespace {

// Replaces a file by writing a temporary one and renaming it over the target. The steps run
// open(), write() any number of times, then commit(); each returns an error text or nothing. The
// descriptor, the temporary name and the committed flag together tell the destructor what is left
// to close or delete, so each step updates them as soon as its result is known.
std::string failure(const std::filesystem::path& path, const char* what, int error)
{
    return path.string() + ": " + what + " (" + std::strerror(error) + ")";
}

// write() may take fewer bytes than asked: if 4 of 10 are taken, the loop goes on with the
// remaining 6. An interrupted call is repeated, and one that takes nothing ends the loop.
bool writeAll(int fd, std::string_view bytes)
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

// An early return destroys the writer, which removes the temporary file.
std::optional<std::string> writeFileAtomically(const std::filesystem::path& path, const std::string& bytes,
                                               Durability durability)
{
    AtomicFileWriter writer(path, durability);
    if (auto error = writer.open())
        return error;
    if (auto error = writer.write(bytes))
        return error;
    return writer.commit();
}

AtomicFileWriter::AtomicFileWriter(std::filesystem::path path, Durability durability)
    : m_path(std::move(path))
    , m_durability(durability)
{
}

AtomicFileWriter::~AtomicFileWriter()
{
    if (m_fd >= 0)
        ::close(m_fd);
    if (!m_temporary.empty() && !m_committed)
        ::unlink(m_temporary.c_str());
}

// Errors name the target path, not the temporary file.
std::optional<std::string> AtomicFileWriter::fail(const char* what, int error)
{
    return failure(m_path, what, error);
}

std::optional<std::string> AtomicFileWriter::open()
{
    // The temporary file carries the name every such write uses, so the next start can tell one that
    // a killed process left from anything else and remove it.
    std::string temporary = temporaryTemplate(m_path);
    // mkostemp fills in the unique name inside the string, which therefore has to be writable.
    const int fd = ::mkostemp(temporary.data(), O_CLOEXEC);
    if (fd < 0)
        return fail("cannot be written", errno);
    m_fd = fd;
    // Stored only after success: an empty name means there is nothing to delete.
    m_temporary = std::move(temporary);
    // mkostemp makes the file private; the replacement keeps the mode of the file it replaces.
    struct stat standing {};
    // Takes over permission and special bits alike; a new file gets 0644, which fchmod applies
    // without regard to the umask.
    const mode_t mode = ::stat(m_path.c_str(), &standing) == 0 ? (standing.st_mode & 07777) : 0644;
    if (::fchmod(m_fd, mode) != 0)
        return fail("cannot be written", errno);
    return std::nullopt;
}

std::optional<std::string> AtomicFileWriter::write(std::string_view bytes)
{
    errno = 0;
    if (m_fd < 0 || !writeAll(m_fd, bytes))
        return fail("cannot be written", errno != 0 ? errno : EIO); // a write that took nothing sets no errno
    return std::nullopt;
}

std::optional<std::string> AtomicFileWriter::commit()
{
    if (m_fd < 0)
        return fail("cannot be written", EBADF);
    int error = 0;
    if (m_durability == Durability::Synced && ::fsync(m_fd) != 0)
        error = errno;
    // Closing can report a late write error, but an earlier fsync error takes precedence.
    if (::close(m_fd) != 0 && error == 0)
        error = errno;
    // Cleared even when close failed, so the destructor does not close the number again.
    m_fd = -1;
    if (error != 0)
        return fail("cannot be written", error);
    if (::rename(m_temporary.c_str(), m_path.c_str()) != 0)
        return fail("cannot be replaced", errno);
    // From here on the temporary name no longer exists, so the destructor must not unlink it.
    m_committed = true;
    return std::nullopt;
}

// Reads through the file name, not the descriptor, so it still works after a failed commit() has
// closed it.
std::optional<std::string> AtomicFileWriter::content() const
{
    if (m_temporary.empty() || m_committed)
        return std::nullopt;
    std::ifstream in(m_temporary, std::ios::binary);
    if (!in)
        return std::nullopt;
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad())
        return std::nullopt;
    return bytes;
}

} // namespace velmora::engine::io
