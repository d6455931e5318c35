// SPDX-License-Identifier: MIT
#include "app/content/catalog/Weekday.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace std::chrono;
using velmora::app::getDay;

namespace {

// Checks that getDay names a weekday in lower-case English, over a whole week and for today.
TEST(Weekday, namesEachDayInLowerCaseEnglish)
{
    const std::vector<std::string> expected = {"sunday",   "monday", "tuesday", "wednesday",
                                               "thursday", "friday", "saturday"};
    // 3 March 2024 was a Sunday.
    for (unsigned offset = 0; offset < 7; ++offset) {
        // Offset 0 is Sunday 3 March, offset 6 is Saturday 9 March, in the order of the table.
        const weekday day{sys_days{2024y / March / 3} + days{offset}};
        EXPECT_EQ(getDay(day), expected[offset]);
    }
    EXPECT_EQ(getDay(weekday{sys_days{2000y / January / 1}}), "saturday");
    // Depends on the clock, so any of the seven names will do.
    const std::string today = getDay();
    EXPECT_NE(std::find(expected.begin(), expected.end(), today), expected.end()) << today;
}

} // namespace
