// SPDX-License-Identifier: MIT
#include "engine/archive/ZipEntryPath.h"

#include <gtest/gtest.h>

using velmora::engine::ZipEntryPath;

namespace {

struct NameCase {
    const char* name;
    const char* expected; // nullptr: refused
};

// Two dots count as a climb only when they fill a whole segment: "a..b/c...json" passes, while
// "a/../b" is refused although it would end inside. "./" is accepted and gives an empty path,
// unlike the empty name itself. Backslashes split segments just as slashes do.
const NameCase NameCases[] = {
    {"velmora/v1.0/pizza-shops/7/data/categories.json", "velmora/v1.0/pizza-shops/7/data/categories.json"},
    {"./velmora//data/./a.json", "velmora/data/a.json"},
    {"velmora/images/", "velmora/images"},
    {"a..b/c...json", "a..b/c...json"},
    {"dir\\file.txt", "dir/file.txt"},
    {"./", ""},
    {"", nullptr},
    {"/etc/passwd", nullptr},
    {"\\windows\\file", nullptr},
    {"C:/file", nullptr},
    {"c:file", nullptr},
    {"..", nullptr},
    {"../a", nullptr},
    {"a/../b", nullptr},
    {"a/..", nullptr},
    {"a\\..\\..\\b", nullptr},
};

void PrintTo(const NameCase& c, std::ostream* out) {
    *out << '"' << c.name << '"';
}

class EntryName : public ::testing::TestWithParam<NameCase> {};

TEST_P(EntryName, IsKeptInsideOrRefused) {
    const auto relative = ZipEntryPath::relativePath(GetParam().name);
    if (!GetParam().expected) {
        // The message reads the optional only when the expectation fails, which is exactly when it
        // holds a path.
        EXPECT_FALSE(relative.has_value()) << relative->generic_string();
        return;
    }
    ASSERT_TRUE(relative.has_value());
    EXPECT_EQ(relative->generic_string(), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(ZipEntryPath, EntryName, ::testing::ValuesIn(NameCases));

} // namespace
