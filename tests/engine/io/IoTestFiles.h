// SPDX-License-Identifier: MIT
#pragma once

#include <QTemporaryDir>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace velmora::engine::io::test {

// Gives the file tests plain access to bytes in a temporary folder, in binary mode so that line
// ends stay as they are.
inline std::filesystem::path pathOf(const QTemporaryDir& dir)
{
    return dir.path().toStdString();
}

inline void writeBytes(const std::filesystem::path& path, const std::string& bytes)
{
    // The unnamed stream closes at the end of this statement, so the bytes can be read back right
    // after.
    std::ofstream(path, std::ios::binary) << bytes;
}

inline std::string bytesOf(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    // A file that cannot be opened reads as an empty string.
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

} // namespace velmora::engine::io::test
