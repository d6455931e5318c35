// SPDX-License-Identifier: MIT
#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace velmora::engine::io {

/// How much a write must survive.
enum class Durability {
    /// Flushed to disk before it replaces the file: after a crash the file holds the old bytes or the
    /// new ones.
    Synced,
    /// Not flushed: a file whose loss costs nothing, because its reader writes the same bytes again
    /// when it finds the file missing or empty (a first run's defaults). After a crash the file may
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

} // namespace velmora::engine::io
