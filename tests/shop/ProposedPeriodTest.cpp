// SPDX-License-Identifier: MIT
#include "shop/orders/ProposedPeriod.h"

#include <gtest/gtest.h>

using velmora::shop::isPeriodOption;
using velmora::shop::proposedPeriod;

namespace {

struct Case {
    const char* option;
    const char* asked;
    std::optional<std::string> proposed;
};

TEST(ProposedPeriod, FixedOrAfterTheAskedPeriod)
{
    const Case cases[] = {
        {"20:30", "19:00", "20:30"},       // a fixed period whatever was asked
        {"20:30", "", "20:30"},            //
        {"+30", "19:45", "20:15"},         // across the hour
        {"+30", "9:45", "10:15"},          // a one-digit hour asked
        {"+0", "19:00", "19:00"},          //
        {"+30", "23:45", "23:59"},         // never past the day
        {"+30", "18:15 - 18:30", "18:45"}, // a range, as the app sends it: from its start
        {"+30", "", std::nullopt},         // nothing asked: nothing to count from
        {"+30", "19h30", std::nullopt},
        {"+30", "24:00", std::nullopt},
        {"+", "19:00", std::nullopt},
        {"+-5", "19:00", std::nullopt},
        {"+5m", "19:00", std::nullopt},
        {"tonight", "19:00", std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(proposedPeriod(c.option, c.asked), c.proposed) << c.option << " after " << c.asked;
}

TEST(ProposedPeriod, OptionsTheWatchTakes)
{
    for (const char* good : {"20:30", "9:05", "+30", "+0"})
        EXPECT_TRUE(isPeriodOption(good)) << good;
    for (const char* bad : {"", "+", "20:60", "20h30", "2030", "+x", "-30"})
        EXPECT_FALSE(isPeriodOption(bad)) << bad;
}

} // namespace
