// SPDX-License-Identifier: MIT
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace velmora::engine::io {

/// How much a write must survive.
enum class Durability {
    /// Flushed to disk before it replaces the file: after a crash the file holds the old bytes or the
    /// new ones.
    Synced,
    /// Not flushed: a file whose loss costs nothing, because its reader writes the same bytes again
    /// when it finds the file missing or empty (a first run's defaults, a download of the mirror). After a
    /// crash the file may
    /// hold the new bytes, none at all, or be missing. Flushing costs a disk round trip per file, which
    /// a first start would otherwise pay several times before its first screen.
    Recreatable,
};

/// Replaces the file with the bytes in one step: they are written beside it, flushed to disk (unless
/// Recreatable), then renamed over it, so a reader never sees a torn file. A crash mid-write may leave,
/// beside it, the temporary file named as TemporaryName.h says, which the next start may remove.
/// Returns an error text naming the file, or nothing on success. Never throws.
std::optional<std::string> writeFileAtomically(const std::filesystem::path& path, const std::string& bytes,
                                               Durability durability = Durability::Synced);

/// The same replacement for bytes that come in pieces (a download): open(), write() each piece,
/// then commit(). A writer that goes uncommitted removes its temporary file, and the file it would
/// have replaced stays as it stood. Each step returns an error text naming the file, or nothing.
class AtomicFileWriter {
public:
    explicit AtomicFileWriter(std::filesystem::path path, Durability durability = Durability::Synced);
    ~AtomicFileWriter();
    AtomicFileWriter(const AtomicFileWriter&) = delete;
    AtomicFileWriter& operator=(const AtomicFileWriter&) = delete;

    std::optional<std::string> open();
    std::optional<std::string> write(std::string_view bytes);
    /// Flushes (unless Recreatable) and renames the file over its place. After a failure the
    /// written bytes can still be read with content().
    std::optional<std::string> commit();
    /// What has been written so far; nothing when it cannot be read back.
    std::optional<std::string> content() const;

private:
    std::optional<std::string> fail(const char* what, int error);

    std::filesystem::path m_path;
    Durability m_durability;
    std::string m_temporary;
    int m_fd = -1;
    bool m_committed = false;
};

} // namespace velmora::engine::io
