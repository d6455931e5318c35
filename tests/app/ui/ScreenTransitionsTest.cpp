// SPDX-License-Identifier: MIT
#include "app/ui/ScreenTransitions.h"

#include <gtest/gtest.h>

namespace velmora::app {
namespace {

// Checks the slide distances for a width of 360: sliding left, the new screen enters from 360 and
// the old one leaves to -360; sliding right mirrors both.
TEST(ScreenTransitions, BothScreensMoveByTheVisibleWidth)
{
    const auto left = slidePath(screenTransitions::slideLeftCustom, 360);
    ASSERT_TRUE(left);
    EXPECT_EQ(left->incomingFromX, 360);
    EXPECT_EQ(left->outgoingToX, -360);
    const auto right = slidePath(screenTransitions::slideRightCustom, 360);
    ASSERT_TRUE(right);
    EXPECT_EQ(right->incomingFromX, -360);
    EXPECT_EQ(right->outgoingToX, 360);
    EXPECT_EQ(right->incomingToX, 0);
    // A name that is not one of the slides gives no path.
    EXPECT_FALSE(slidePath("fade", 360));
}

} // namespace
} // namespace velmora::app
