// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace velmora::fuzz {

/// A folder of this process's own (in /dev/shm, else the temporary folder) for the parsers that read
/// files.
std::filesystem::path scratchFolder();

/// Empties the scratch folder and returns it.
std::filesystem::path freshScratch();

/// Writes the bytes as a file (its folders made).
void writeFile(const std::filesystem::path& path, std::string_view bytes);

/// The input cut into parts at each line that holds only "----", so one input can be several files.
std::vector<std::string_view> splitParts(const std::uint8_t* data, std::size_t size);

} // namespace velmora::fuzz
