// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>

namespace velmora::shop {

/// A file of the board's page, built into the tool (cmake/EmbedFiles.cmake writes the table).
struct EmbeddedFile {
    const char* name;
    const unsigned char* bytes;
    std::size_t size;
};

extern const EmbeddedFile boardPageFiles[];
extern const std::size_t boardPageFilesCount;

} // namespace velmora::shop
