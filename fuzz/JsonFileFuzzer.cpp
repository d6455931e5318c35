// SPDX-License-Identifier: MIT
// Every local JSON file the app reads back (settings, state files, mirror copies) goes through one
// reader.
#include "engine/io/JsonFile.h"

#include "fuzz/FuzzFiles.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const auto file = velmora::fuzz::scratchFolder() / "file.json";
    velmora::fuzz::writeFile(file, std::string_view(reinterpret_cast<const char*>(data), size));
    (void)velmora::engine::io::readJsonFile(file);
    std::string problem;
    (void)velmora::engine::io::readJsonObject(file, problem);
    return 0;
}
