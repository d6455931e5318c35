// SPDX-License-Identifier: MIT
// A downloaded archive unpacked into the mirror, under a small size limit. Whatever the archive
// holds, nothing may land outside the destination.
#include "engine/archive/ZipExtractor.h"

#include "fuzz/FuzzFiles.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace velmora;
    const auto scratch = fuzz::freshScratch();
    const auto archive = scratch / "in.zip";
    fuzz::writeFile(archive, std::string_view(reinterpret_cast<const char*>(data), size));
    const auto destination = scratch / "out";
    std::filesystem::create_directories(destination);
    engine::ZipExtractor extractor(1024 * 1024);
    (void)extractor.extract(archive, destination);
    for (const auto& entry : std::filesystem::directory_iterator(scratch)) {
        const auto name = entry.path().filename();
        if (name != "in.zip" && name != "out")
            std::abort();
    }
    return 0;
}
