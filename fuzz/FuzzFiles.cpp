// SPDX-License-Identifier: MIT
#include "fuzz/FuzzFiles.h"

#include <fstream>
#include <unistd.h>

namespace velmora::fuzz {

// Gives fuzz targets a scratch folder on disk and lets one input stand for several files. The
// folder's path is fixed on the first call and carries the process id, so fuzzers running side by
// side do not share it.
std::filesystem::path scratchFolder()
{
    // A memory file system when there is one: these targets write their input for every run.
    static const std::filesystem::path base = std::filesystem::is_directory("/dev/shm")
                                                  ? std::filesystem::path("/dev/shm")
                                                  : std::filesystem::temp_directory_path();
    static const std::filesystem::path folder = base / ("velmora-fuzz-" + std::to_string(::getpid()));
    // Removed when the fuzzer ends, as it does through exit().
    static const struct Cleanup {
        // `folder` is constructed before `cleanup` and static objects are destroyed in reverse
        // order, so the path is still valid here.
        ~Cleanup()
        {
            std::error_code ignored;
            std::filesystem::remove_all(folder, ignored);
        }
    } cleanup;
    return folder;
}

std::filesystem::path freshScratch()
{
    const std::filesystem::path folder = scratchFolder();
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
    std::filesystem::create_directories(folder);
    return folder;
}

void writeFile(const std::filesystem::path& path, std::string_view bytes)
{
    std::filesystem::create_directories(path.parent_path());
    // The stream closes on return, so its buffer is flushed before a parser opens the file.
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// The parts are views into `data` and last only as long as it does. There is at least one part, an
// empty one for empty input. "a\n----\nb" gives "a" and "b"; a "----" with no newline left before
// it, as at the very start, does not cut.
std::vector<std::string_view> splitParts(const std::uint8_t* data, std::size_t size)
{
    const std::string_view all(reinterpret_cast<const char*>(data), size);
    constexpr std::string_view Separator = "\n----\n";
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    for (;;) {
        const std::size_t at = all.find(Separator, start);
        if (at == std::string_view::npos) {
            parts.push_back(all.substr(start));
            return parts;
        }
        parts.push_back(all.substr(start, at - start));
        start = at + Separator.size();
    }
}

} // namespace velmora::fuzz
