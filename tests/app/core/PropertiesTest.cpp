// SPDX-License-Identifier: MIT
#include "app/core/Properties.h"

#include <gtest/gtest.h>

#include <set>

namespace velmora::app {
namespace {

// Checks the values the rest of the app looks up by name or number: screen centre, platform flag,
// service address, error texts, event names and fonts. The lookups by error code and by font name
// have a fallback for unknown input, and both fallbacks are covered.
TEST(Properties, CentreIsThatOfTheVisibleArea)
{
    // The origin is negative, so half the size is not enough: -20 + 360 / 2 = 160 and -40 + 560 /
    // 2 = 240.
    const Properties p({.x = -20, .y = -40, .width = 360, .height = 560}, true, "http://ws");
    EXPECT_DOUBLE_EQ(p.centerX(), 160);
    EXPECT_DOUBLE_EQ(p.centerY(), 240);
    EXPECT_TRUE(p.androidOS());
    EXPECT_EQ(p.wsVelmoraURL(), "http://ws");
}

TEST(Properties, EveryErrorMessageLeadsToItsOwnTextKey)
{
    // Sets drop duplicates, so their sizes match the number of entries below only when no code and
    // no text key is shared.
    std::set<int> codes;
    std::set<std::string> keys;
    for (const auto& e : ErrorCodeMessage::entries) {
        EXPECT_EQ(ErrorCodeMessage::code(e.member), e.code) << e.member;
        EXPECT_EQ(ErrorCodeMessage::keyFor(e.code), e.textKey) << e.member;
        codes.insert(e.code);
        keys.insert(e.textKey);
    }
    EXPECT_EQ(codes.size(), std::size(ErrorCodeMessage::entries));
    EXPECT_EQ(keys.size(), std::size(ErrorCodeMessage::entries));
    // A code outside the table gets the text key of the network error.
    EXPECT_EQ(ErrorCodeMessage::keyFor(999), ErrorCodeMessage::keyFor(ErrorCodeMessage::networkError));
}

TEST(Properties, EventNamesThatDoNotFollowThePattern)
{
    // The shop's side and the listeners match these letter for letter.
    EXPECT_STREQ(events::networkStatusChanged, "networkStatusChanged");
    // The trailing space belongs to the name; trimming it here or in the constant would break the
    // match.
    EXPECT_STREQ(events::blockMyOrderAfterBasketClean, "blockMyOrderAfterBasketClean ");
    EXPECT_STREQ(events::onApplicacionSuspend, "eventTypeOnApplicacionSuspend");
}

TEST(Properties, FontsMapToInstalledFamiliesWithAFallback)
{
    const FontFace bold = Properties::fontFace(Properties::boldFont);
    EXPECT_TRUE(bold.bold);
    EXPECT_EQ(bold.families.front(), "Verdana");
    EXPECT_GT(bold.families.size(), 1u);
    EXPECT_TRUE(Properties::fontFace(Properties::italicFont).italic);
    EXPECT_EQ(Properties::fontFace(Properties::pickerWheelFont).families.front(), "Helvetica");
    // An unknown font name yields the regular face.
    EXPECT_EQ(Properties::fontFace("Unknown").name, Properties::regularFont);
}

} // namespace
} // namespace velmora::app
