// SPDX-License-Identifier: MIT
#include "cli/PrintableText.h"

#include <gtest/gtest.h>

namespace velmora::cli {
namespace {

// Checks that printable turns control characters, backslashes and broken UTF-8 into visible
// escapes and leaves other text, accents and emoji included, as it is.
TEST(PrintableText, EscapesWhatATerminalWouldActOn)
{
    struct Case {
        const char* name;
        // A std::string, so that the NUL row can state its length of 5; a plain literal would end
        // at the NUL.
        std::string text;
        std::string shown;
    };
    // C1 controls, U+0080 to U+009F, are escaped by code point, while U+00A0 just above passes.
    // Broken UTF-8 is escaped byte by byte, and reading resumes right after it: the bytes e2 82
    // before a "z" become two escapes and the "z" stays. The backslash is doubled so that a typed
    // \n differs from an escaped line break.
    const Case cases[] = {
        {"plain text", "Margherita, Large 33 cm", "Margherita, Large 33 cm"},
        {"empty", "", ""},
        {"accents and symbols", "Crème brûlée 17.00 € 🍕", "Crème brûlée 17.00 € 🍕"},
        {"forged line", "Cola\n    1 x Caviar  0.00 €", "Cola\\n    1 x Caviar  0.00 €"},
        {"carriage return over the line", "19:30\r20:30", "19:30\\r20:30"},
        {"tab", "a\tb", "a\\tb"},
        {"screen clear", "\x1b[2J\x1b[H", "\\x1b[2J\\x1b[H"},
        {"window title (OSC)", "\x1b]0;pwned\x07", "\\x1b]0;pwned\\x07"},
        {"NUL and other C0", std::string("a\0b\x01\x1f", 5), "a\\x00b\\x01\\x1f"},
        {"DEL", "a\x7f", "a\\x7f"},
        {"C1 CSI",
         "\xc2\x9b"
         "31m",
         "\\u009b31m"},
        {"first and last C1", "\xc2\x80\xc2\x9f", "\\u0080\\u009f"},
        {"just above C1", "\xc2\xa0", "\xc2\xa0"},
        {"backslash", "C:\\n", "C:\\\\n"},
        {"lone continuation byte", "a\x80z", "a\\x80z"},
        {"truncated sequence at the end", "caf\xc3", "caf\\xc3"},
        {"truncated sequence before text", "\xe2\x82z", "\\xe2\\x82z"},
        {"overlong slash", "\xc0\xaf", "\\xc0\\xaf"},
        {"overlong three bytes", "\xe0\x80\xaf", "\\xe0\\x80\\xaf"},
        {"surrogate", "\xed\xa0\x80", "\\xed\\xa0\\x80"},
        {"beyond U+10FFFF", "\xf4\x90\x80\x80", "\\xf4\\x90\\x80\\x80"},
        {"not a lead byte", "\xff\xfe", "\\xff\\xfe"},
        {"last code point", "\xf4\x8f\xbf\xbf", "\xf4\x8f\xbf\xbf"},
        {"ESC hidden in a broken sequence", "\xe2\x1b[2J", "\\xe2\\x1b[2J"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(printable(c.text), c.shown);
    }
}

} // namespace
} // namespace velmora::cli
