// SPDX-License-Identifier: MIT
#include "app/core/text/AccentHelper.h"
#include "app/core/text/StringHelper.h"

#include <gtest/gtest.h>

#include <QString>

namespace velmora::app {
namespace {

using Pieces = std::vector<std::string>;

// One row is one text to split at '/'. The order of the pieces counts, because whole vectors are
// compared.
TEST(ExtractCSV, KeepsOnlyTheNonEmptyPieces)
{
    // A plain split of "v1.0/pizza-shops//42/" gives five pieces, with an empty one between the
    // doubled separators and another after the final one. Both must go, which leaves three. Empty
    // text and a lone separator therefore give an empty list, not a list with one empty string.
    const std::tuple<const char*, std::string, Pieces> cases[] = {
        {"mirror path with doubled and final separator",
         "v1.0/pizza-shops//42/",
         {"v1.0", "pizza-shops", "42"}},
        {"empty text", "", {}},
        {"lone separator", "/", {}},
        {"no separator", "credits.html", {"credits.html"}},
        {"leading separator", "/velmora", {"velmora"}},
    };
    for (const auto& [name, text, pieces] : cases) {
        // The rows share one expectation, so the trace is what tells which row failed.
        SCOPED_TRACE(name);
        EXPECT_EQ(stringHelper::extractCSV(text, '/'), pieces);
    }
}

/// Measures a text as one unit per byte and remembers what it was asked.
class ByteMeasurer : public TextMeasurer {
public:
    // Mutable because width() is const in the interface but still has to record what it is asked.
    mutable std::vector<std::string> measured;
    double width(std::string_view text, const std::string&, double) const override
    {
        measured.emplace_back(text);
        return static_cast<double>(text.size());
    }
};

// Decoding replaces malformed bytes with the replacement character, so the round trip returns the
// same bytes just for well-formed text.
bool isValidUtf8(const std::string& text)
{
    return QString::fromUtf8(text).toUtf8().toStdString() == text;
}

TEST(NewTextConstrained, ShortensToTheWidth)
{
    // Widths are byte counts here. "Margherita " needs 11 of 8, so letters go one by one until
    // "Margh..." is exactly 8. For "Café" in 5, "Caf..." still needs 6 and "Ca..." fits. A width
    // of 0 is never met, so that row shows where shortening stops: "ab...", not bare dots.
    const std::tuple<const char*, std::string, double, std::string> cases[] = {
        {"a text that fits keeps an added space", "Pizza", 100, "Pizza "},
        {"exactly as wide fits", "Pizza", 6, "Pizza "},
        {"shortened one byte at a time", "Margherita", 8, "Margh..."},
        {"a two-byte letter goes whole", "Café", 5, "Ca..."},
        {"nothing fits: the last candidate", "abc", 0, "ab..."},
        {"empty text that does not fit", "", 0, "..."},
    };
    for (const auto& [name, text, width, shown] : cases) {
        SCOPED_TRACE(name);
        ByteMeasurer measurer;
        EXPECT_EQ(stringHelper::newTextConstrained(text, width, "Verdana", 12, measurer), shown);
    }
}

TEST(NewTextConstrained, NeverTriesHalfALetter)
{
    ByteMeasurer measurer;
    stringHelper::newTextConstrained("Gruyère rapé", 9, "Verdana", 12, measurer);
    // Index 0 is the first measurement, made before the dots are tried. From index 1 to 2 the
    // final é loses both of its bytes in a single step.
    EXPECT_EQ(measurer.measured[1], "Gruyère rapé...");
    EXPECT_EQ(measurer.measured[2], "Gruyère rap...");
    for (const std::string& candidate : measurer.measured)
        EXPECT_TRUE(isValidUtf8(candidate)) << candidate;

    // The euro sign takes three bytes in UTF-8, so a cut by single bytes would show up as one or
    // two stray bytes before the dots.
    ByteMeasurer euro;
    EXPECT_EQ(stringHelper::newTextConstrained("ab€", 0, "Verdana", 12, euro), "ab...");
    for (const std::string& candidate : euro.measured)
        EXPECT_TRUE(isValidUtf8(candidate)) << candidate;
}

TEST(RemoveAccent, GivesPlainLettersAndUnderscores)
{
    // The byte rows split their literals because a hex escape takes in all hex digits that follow:
    // "\x80b" would be read as one escape. A continuation byte after a letter is kept with it,
    // while the same byte at the start of the text is dropped.
    const std::tuple<const char*, std::string, std::string> cases[] = {
        {"town of two words with a capital É", "Évry Courcouronnes", "Evry_Courcouronnes"},
        {"leading capital Ż", "Żory", "Zory"},
        {"every small letter of the table", "àáâãäą çć èéêëę ìíîï ł ñń òóôõö ùúûü ýÿ żź",
         "aaaaaa_cc_eeeee_iiii_l_nn_ooooo_uuuu_yy_zz"},
        {"every capital of the table", "ÀÁÂÃÄĄ ÇĆ ÈÉÊËĘ ÌÍÎÏ Ł ÑŃ ÒÓÔÕÖ ÙÚÛÜ Ý ŻŹ",
         "AAAAAA_CC_EEEEE_IIII_L_NN_OOOOO_UUUU_Y_ZZ"},
        {"letters outside the table pass", "śßœŸ", "śßœŸ"},
        {"every space", "a  b ", "a__b_"},
        {"a stray continuation byte stays with its character",
         "a\x80"
         "b",
         "a\x80"
         "b"},
        {"bytes that cannot start a character are left out",
         "\x80"
         "a\xC0"
         "b\xFF",
         "ab"},
    };
    for (const auto& [name, text, plain] : cases) {
        SCOPED_TRACE(name);
        EXPECT_EQ(accentHelper::removeAccent(text), plain);
    }
}

} // namespace
} // namespace velmora::app
