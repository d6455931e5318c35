// SPDX-License-Identifier: MIT
#pragma once

#include <zip.h>

#include <optional>
#include <string>

namespace velmora::engine {

/// The functions of libzip that the archive code calls, from the library opened at the first archive
/// operation instead of at start: the library and what it brings in (a cryptography library among
/// them) cost every cold start some 2 ms of loading and relocation, for archives that only a
/// synchronization opens.
struct LibZip {
    decltype(&::zip_open) open;
    decltype(&::zip_close) close;
    decltype(&::zip_discard) discard;
    decltype(&::zip_strerror) strerror;
    decltype(&::zip_error_init_with_code) errorInitWithCode;
    decltype(&::zip_error_strerror) errorStrerror;
    decltype(&::zip_error_fini) errorFini;
    decltype(&::zip_get_num_entries) getNumEntries;
    decltype(&::zip_stat_index) statIndex;
    decltype(&::zip_file_get_external_attributes) fileGetExternalAttributes;
    decltype(&::zip_fopen_index) fopenIndex;
    decltype(&::zip_fread) fread;
    decltype(&::zip_fclose) fclose;
    decltype(&::zip_file_strerror) fileStrerror;
    decltype(&::zip_source_file) sourceFile;
    decltype(&::zip_source_free) sourceFree;
    decltype(&::zip_file_add) fileAdd;
    decltype(&::zip_set_file_compression) setFileCompression;
    decltype(&::zip_file_set_external_attributes) fileSetExternalAttributes;

    /// Opens the library, once: nothing when it is ready, else why it cannot be used (the same reason
    /// at every later call).
    static std::optional<std::string> load();
    /// The library's functions; only once load() has succeeded.
    static const LibZip& get();
};

} // namespace velmora::engine
