// SPDX-License-Identifier: MIT
#include "app/core/Properties.h"

#include "app/core/OrderHours.h"

#include <gtest/gtest.h>

#include <set>

namespace velmora::app {
namespace {

TEST(Properties, CentreIsThatOfTheVisibleArea)
{
    const Properties p({.x = -20, .y = -40, .width = 360, .height = 560}, true, "http://ws");
    EXPECT_DOUBLE_EQ(p.centerX(), 160);
    EXPECT_DOUBLE_EQ(p.centerY(), 240);
    EXPECT_TRUE(p.androidOS());
    EXPECT_EQ(p.wsVelmoraURL(), "http://ws");
}

TEST(OrderHours, CoverTheDayInQuarterHours)
{
    const std::vector<HourPeriod> hours = makeOrderHours();
    ASSERT_EQ(hours.size(), 24u * 4u);
    EXPECT_EQ(hours.front().label, "00:00");
    EXPECT_EQ(hours.back().value, "23:45 - 00:00");

    std::set<std::string> labels;
    for (std::size_t i = 0; i < hours.size(); ++i) {
        const HourPeriod& h = hours[i];
        labels.insert(h.label);
        EXPECT_EQ(h.value, h.label + " - " + h.destValue);
        if (i + 1 < hours.size()) {
            EXPECT_EQ(h.destValue, hours[i + 1].label);
        }
    }
    EXPECT_EQ(labels.size(), hours.size());
    EXPECT_TRUE(labels.count("19:30"));
}

TEST(Properties, EveryErrorMessageLeadsToItsOwnTextKey)
{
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
    EXPECT_EQ(ErrorCodeMessage::keyFor(999), ErrorCodeMessage::keyFor(ErrorCodeMessage::networkError));
}

TEST(Properties, EventNamesThatDoNotFollowThePattern)
{
    // The shop's side and the listeners match these letter for letter.
    EXPECT_STREQ(events::networkStatusChanged, "networkStatusChanged");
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
    EXPECT_EQ(Properties::fontFace("Unknown").name, Properties::regularFont);
}

} // namespace
} // namespace velmora::app
