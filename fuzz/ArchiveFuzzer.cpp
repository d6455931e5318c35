// SPDX-License-Identifier: MIT
// A downloaded archive unpacked into the mirror, under a small size limit. Whatever the archive
// holds, nothing may land outside the destination.
#include "engine/archive/ZipExtractor.h"

#include "fuzz/FuzzFiles.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace velmora;
    // The scratch folder is made once and emptied only of what a run left in it: making and removing
    // folders would take most of each run.
    static const auto scratch = fuzz::freshScratch();
    static const auto archive = scratch / "in.zip";
    static const auto destination = scratch / "out";
    static const engine::ZipExtractor extractor(1024 * 1024);
    std::filesystem::create_directories(destination);
    fuzz::writeFile(archive, std::string_view(reinterpret_cast<const char*>(data), size));
    (void)extractor.extract(archive, destination);
    for (const auto& entry : std::filesystem::directory_iterator(scratch)) {
        const auto name = entry.path().filename();
        if (name != "in.zip" && name != "out")
            std::abort();
    }
    if (!std::filesystem::is_empty(destination)) {
        std::error_code ignored;
        std::filesystem::remove_all(destination, ignored);
    }
    return 0;
}
