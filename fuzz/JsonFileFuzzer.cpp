// SPDX-License-Identifier: MIT
// Every local JSON file the app reads back (settings, state files, mirror copies) goes through one
// decoder, read here from memory. What it decodes must stay writable: the indented copy a mirror
// keeps reads back within the same nesting bound.
#include "engine/io/JsonFile.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace velmora::engine::io;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::string problem;
    (void)parseJsonObject(text, problem);
    const JsonParse parsed = parseJson(text);
    if (!parsed.ok())
        return 0;
    const std::string copy = jsonText(parsed.value, 2);
    if (!parseJson(copy, {.maxBytes = copy.size()}).ok())
        std::abort();
    return 0;
}
