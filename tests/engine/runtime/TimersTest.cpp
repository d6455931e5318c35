// SPDX-License-Identifier: MIT
#include "engine/runtime/Runtime.h"

#include <gtest/gtest.h>

using namespace velmora::engine;

// The tests move a Runtime's clock by hand: performWithDelay and callNextFrame store callbacks,
// and advance runs those that come due before it returns. Inside a timer callback now() gives the
// due time and not the end of the advance, so one large step still yields exact times.
TEST(Timers, FireAtTheirDueTimesInStartOrder)
{
    Runtime rt;
    std::vector<std::pair<std::string, double>> fired;
    rt.performWithDelay(100, [&] { fired.emplace_back("a", rt.now()); });
    rt.performWithDelay(50, [&] { fired.emplace_back("b", rt.now()); });
    rt.performWithDelay(100, [&] { fired.emplace_back("c", rt.now()); });
    rt.advance(99);
    EXPECT_EQ(fired.size(), 1u);
    rt.advance(1);
    ASSERT_EQ(fired.size(), 3u);
    EXPECT_EQ(fired[0], std::make_pair(std::string("b"), 50.0));
    EXPECT_EQ(fired[1], std::make_pair(std::string("a"), 100.0));
    EXPECT_EQ(fired[2], std::make_pair(std::string("c"), 100.0));
}

TEST(Timers, RepeatCountsForeverAndCancel)
{
    Runtime rt;
    int three = 0, forever = 0;
    rt.performWithDelay(
        2000, [&] { ++three; }, 3);
    TimerId poll = 0;
    poll = rt.performWithDelay(
        2000,
        [&] {
            if (++forever == 5)
                rt.cancelTimer(poll);
        },
        Timers::Forever);
    rt.advance(2000);
    EXPECT_EQ(three, 1);
    EXPECT_EQ(forever, 1);
    // One step crosses several due times: the first timer ends at 6000, and the second cancels
    // itself in its fifth call at 10000, well before 22000.
    rt.advance(20000);
    EXPECT_EQ(three, 3);
    EXPECT_EQ(forever, 5);
    EXPECT_EQ(rt.timers().activeCount(), 0u);
}

TEST(Timers, TimerStartedInsideCallbackCountsFromItsDueTime)
{
    Runtime rt;
    std::vector<double> times;
    rt.performWithDelay(10, [&] {
        times.push_back(rt.now());
        // Counted from the due time 10, this fires at 11 within the same advance, not at 101.
        rt.performWithDelay(1, [&] { times.push_back(rt.now()); });
    });
    rt.advance(100);
    EXPECT_EQ(times, (std::vector<double>{10, 11}));
}

TEST(Runtime, NextFrameCallsRunAtTheNextFrameOnly)
{
    Runtime rt;
    int calls = 0;
    rt.callNextFrame([&] {
        ++calls;
        // Queued during a frame, so it must wait for the following one.
        rt.callNextFrame([&] { ++calls; });
    });
    rt.advance(1);
    EXPECT_EQ(calls, 0);
    rt.advance(Runtime::FrameInterval);
    EXPECT_EQ(calls, 1);
    rt.advance(Runtime::FrameInterval);
    EXPECT_EQ(calls, 2);
}
