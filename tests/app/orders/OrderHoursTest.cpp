// SPDX-License-Identifier: MIT
#include "app/orders/exchange/OrderHours.h"

#include <gtest/gtest.h>

#include <set>

namespace velmora::app {
namespace {

// Checks that the 96 quarter hours of a day follow one another without gap or overlap, from 00:00
// until midnight.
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
        // Each period ends where the next begins; the last has no successor, and its end is
        // checked above.
        if (i + 1 < hours.size()) {
            EXPECT_EQ(h.destValue, hours[i + 1].label);
        }
    }
    EXPECT_EQ(labels.size(), hours.size());
    EXPECT_TRUE(labels.count("19:30"));
}

} // namespace
} // namespace velmora::app
