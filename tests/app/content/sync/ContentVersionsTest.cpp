// SPDX-License-Identifier: MIT
#include "app/content/sync/ContentVersions.h"

#include <gtest/gtest.h>

namespace velmora::app {
namespace {

using json = nlohmann::ordered_json;

// Pins how the contentVersions functions read version numbers and name archives. Each row of the
// value table pairs one JSON value with the number it must give, or with nullopt when it must be
// refused; the plain tests then cover a whole version object and the file names built from a kind
// and a number.
struct VersionCase {
    const char* name;
    json value;
    std::optional<long long> expected;
};

class VersionNumber : public ::testing::TestWithParam<VersionCase> {};

TEST_P(VersionNumber, ReadsWholeNumbersAndTextsHoldingThem)
{
    EXPECT_EQ(contentVersions::versionNumber(GetParam().value), GetParam().expected);
}

// 3.0 counts as 3 because it holds no fraction, while 3.5 gives nothing rather than being rounded.
// A text is taken whole or not at all, so "12" gives 12 and "4a" nothing, and true must not pass
// as 1.
INSTANTIATE_TEST_SUITE_P(Values, VersionNumber,
                         ::testing::Values(VersionCase{"number", 7, 7}, VersionCase{"zero", 0, 0},
                                           VersionCase{"wholeFloat", 3.0, 3}, VersionCase{"text", "12", 12},
                                           VersionCase{"fraction", 3.5, std::nullopt},
                                           VersionCase{"negative", -1, std::nullopt},
                                           VersionCase{"word", "three", std::nullopt},
                                           VersionCase{"textWithTail", "4a", std::nullopt},
                                           VersionCase{"emptyText", "", std::nullopt},
                                           VersionCase{"null", nullptr, std::nullopt},
                                           VersionCase{"boolean", true, std::nullopt}),
                         [](const auto& row) { return std::string(row.param.name); });

TEST(ContentVersionFile, NeedsBothVersions)
{
    const auto both = contentVersions::read(json{{"data", 3}, {"images", "5"}});
    ASSERT_TRUE(both);
    EXPECT_EQ(both->data, 3);
    EXPECT_EQ(both->images, 5);

    EXPECT_FALSE(contentVersions::read(json{{"data", 3}}));
    EXPECT_FALSE(contentVersions::read(json{{"images", 3}}));
    EXPECT_FALSE(contentVersions::read(json{{"data", "x"}, {"images", 3}}));
    EXPECT_FALSE(contentVersions::read(json::array({3, 5})));
}

// Padding fills up to four digits and does not cut longer numbers: 7 becomes 0007, while 12345
// keeps its five.
TEST(ContentVersionFile, ArchiveNamesHaveAtLeastFourDigits)
{
    EXPECT_EQ(contentVersions::archiveName("data", 7), "data-v0007.zip");
    EXPECT_EQ(contentVersions::archiveName("images", 12345), "images-v12345.zip");
}

} // namespace
} // namespace velmora::app
