// SPDX-License-Identifier: MIT
#include "assets/tool/ImageVariant.h"

#include <gtest/gtest.h>

namespace velmora::assets {
namespace {

// Pins the rules for variants: how their files are named, which exist and in what order, how large
// they are drawn and how lengths become pixels.
TEST(ImageVariant, putsTheSuffixBeforeTheExtension) {
    struct Case {
        const char* file;
        const char* suffix;
        const char* expected;
    };
    // Only a dot in the last path part starts an extension: the one in "folder.v2" is passed over,
    // and the suffix goes at the end.
    const Case cases[] = {
        {"back.png", "-hd", "back-hd.png"},
        {"large/top-bar.jpg", "-sd", "large/top-bar-sd.jpg"},
        {"default@2x.png", "-hdpi", "default@2x-hdpi.png"},
        {"sheet.png", "", "sheet.png"},
        {"folder.v2/name", "-hd", "folder.v2/name-hd"},
        {"name", "-hd", "name-hd"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(variantFileName(c.file, c.suffix), c.expected) << c.file << " " << c.suffix;
}

TEST(ImageVariant, offersEveryVariantSuffixOnceTheBaseFileFirst) {
    std::vector<std::string> suffixes;
    for (const auto& variant : imageVariants())
        suffixes.push_back(variant.suffix);
    // The order counts as well: callers take the first entry as the base file.
    EXPECT_EQ(suffixes, (std::vector<std::string>{"", "-hd", "-hdpi", "-sd"}));
}

TEST(ImageVariant, neverDrawsAVariantBelowTheLeastScaleThatPicksIt) {
    const std::pair<const char*, double> leastScale[] = {
        {"-hd", 2.8}, {"", 1.9}, {"-hdpi", 1.4}, {"-sd", 1.1}};
    for (const auto& variant : imageVariants()) {
        for (const auto& [suffix, least] : leastScale) {
            if (variant.suffix == suffix) {
                EXPECT_GE(variant.scale, least) << suffix;
            }
        }
    }
}

TEST(ImageVariant, roundsPixelLengthsAndNeverGivesZero) {
    EXPECT_EQ(pixelLength(129.5, 2.0), 259);
    // 77.5 rounds up to 78 and 280.5 below to 281, while 0.125 would round to 0 and is raised to
    // 1.
    EXPECT_EQ(pixelLength(62, 1.25), 78);
    EXPECT_EQ(pixelLength(93.5, 3.0), 281);
    EXPECT_EQ(pixelLength(0.1, 1.25), 1);
}

} // namespace
} // namespace velmora::assets
