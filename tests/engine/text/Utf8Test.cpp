// SPDX-License-Identifier: MIT
#include "engine/text/Utf8.h"

#include <gtest/gtest.h>

namespace velmora::engine::utf8 {
namespace {

// Checks two helpers on UTF-8 text: one counts characters, the other shortens text to a byte limit
// without splitting a character.
TEST(Utf8, CountsCharactersNotBytes)
{
    EXPECT_EQ(characterCount(""), 0u);
    // These 13 characters take 17 bytes, as ë and Ø need two each and € three.
    EXPECT_EQ(characterCount("Zoë Ørsted €5"), 13u);
    EXPECT_EQ(characterCount("\xf0\x9f\x8d\x95"), 1u) << "a pizza is one character of four bytes";
}

struct CutCase {
    const char* name;
    std::string_view text;
    std::size_t maxBytes;
    std::string_view kept;
};

TEST(Utf8, ACutNeverEndsInsideACharacter)
{
    // With limit 3, "ab\xc3\xa9" would be cut between \xc3 and \xa9, so the result falls back to
    // the two bytes of "ab".
    const CutCase cases[] = {
        {"shorter than the limit", "abc", 5, "abc"},
        {"between two characters", "ab\xc3\xa9", 4, "ab\xc3\xa9"},
        {"a whole character at the edge stays", "ab\xc3\xa9z", 4, "ab\xc3\xa9"},
        {"inside a two-byte character", "ab\xc3\xa9", 3, "ab"},
        {"inside a four-byte character", "a\xf0\x9f\x8d\x95", 3, "a"},
        {"continuation bytes alone", "\x80\x80\x80", 2, ""},
    };
    for (const CutCase& c : cases)
        EXPECT_EQ(cutAtCharacter(c.text, c.maxBytes), c.kept) << c.name;
}

} // namespace
} // namespace velmora::engine::utf8
