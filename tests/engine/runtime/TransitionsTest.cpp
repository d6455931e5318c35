// SPDX-License-Identifier: MIT
#include "engine/runtime/Runtime.h"

#include <gtest/gtest.h>

#include <map>

using namespace velmora::engine;

namespace {
// Box keeps animated values in a map, and the tests aim transitions at it. A Runtime starts a
// transition from the value the target has, and advance then moves that value and runs the
// completion callback. A property that was not set reads as 0, which is where the X and Y
// transitions begin.
struct Box : Animatable {
    std::map<Property, double> values;
    double animatedValue(Property p) const override
    {
        auto it = values.find(p);
        return it == values.end() ? 0 : it->second;
    }
    void setAnimatedValue(Property p, double v) override { values[p] = v; }
};
} // namespace

TEST(Transitions, HalfwayAndEndForEachEasing)
{
    struct Row {
        Easing easing;
        double halfway;
    };
    // At half the time InQuad has covered 0.5 squared, a quarter of the way, so 25 of 100; the
    // other two curves pass through the middle.
    for (Row row : {Row{Easing::Linear, 50}, Row{Easing::InOutQuad, 50}, Row{Easing::InQuad, 25}}) {
        Runtime rt;
        Box box;
        bool done = false;
        rt.transitionTo(box,
                        {.to = {{Property::X, 100}}, .time = 300, .easing = row.easing, .onComplete = [&] {
                             done = true;
                         }});
        rt.advance(150);
        EXPECT_NEAR(box.values[Property::X], row.halfway, 1e-9);
        EXPECT_FALSE(done);
        rt.advance(150);
        EXPECT_DOUBLE_EQ(box.values[Property::X], 100);
        EXPECT_TRUE(done);
    }
}

TEST(Transitions, SeveralOnOneObjectAndCancellation)
{
    Runtime rt;
    Box box;
    // Set beforehand so that the fade runs from 1 to 0; an unset value would start at 0 and show
    // no change.
    box.values[Property::Alpha] = 1;
    bool alphaDone = false, xCancelled = false, xDone = false;
    const TransitionId x = rt.transitionTo(box, {.to = {{Property::X, 320}},
                                                 .time = 400,
                                                 .onComplete = [&] { xDone = true; },
                                                 .onCancel =
                                                     [&] {
                                                         xCancelled = true;
                                                     }});
    rt.transitionTo(box, {.to = {{Property::Alpha, 0}}, .time = 200, .delay = 100, .onComplete = [&] {
                              alphaDone = true;
                          }});
    // X is at 200 of 400 ms, so 160 of 320. Alpha waited 100 ms and has run 100 of its 200, so it
    // stands at 0.5.
    rt.advance(200);
    EXPECT_DOUBLE_EQ(box.values[Property::X], 160);
    EXPECT_DOUBLE_EQ(box.values[Property::Alpha], 0.5);
    rt.cancelTransition(x);
    // The clock reaches 500, past the 400 at which X would have arrived, so 160 shows that
    // cancelling froze it.
    rt.advance(300);
    EXPECT_DOUBLE_EQ(box.values[Property::X], 160);
    EXPECT_TRUE(xCancelled);
    EXPECT_FALSE(xDone);
    EXPECT_TRUE(alphaDone);
}

TEST(Transitions, DestroyedTargetStopsSilently)
{
    Runtime rt;
    bool done = false;
    {
        Box box;
        rt.transitionTo(box, {.to = {{Property::Y, 10}}, .time = 100, .onComplete = [&] {
                                  done = true;
                              }});
        rt.advance(50);
    }
    rt.advance(100);
    EXPECT_FALSE(done);
    EXPECT_EQ(rt.transitions().runningCount(), 0u);
}
