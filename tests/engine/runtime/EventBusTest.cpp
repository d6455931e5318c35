// SPDX-License-Identifier: MIT
#include "engine/runtime/EventBus.h"

#include <gtest/gtest.h>

using namespace velmora::engine;

// Each test registers lambdas on its own EventBus and compares what they wrote into local
// variables. Listeners run inside dispatch, in registration order and for the matching name, so
// results can be read as soon as the call returns. The later tests change the listener list while
// a dispatch is running, or tie a listener to a scope.
TEST(EventBus, DispatchesInRegistrationOrderWithFields)
{
    EventBus bus;
    std::vector<std::string> seen;
    bus.addListener("e", [&](const Event& e) { seen.push_back("first:" + e.fields.text("who")); });
    bus.addListener("other", [&](const Event&) { seen.push_back("other"); });
    bus.addListener("e", [&](const Event&) { seen.push_back("second"); });
    bus.dispatch("e", {{"who", std::string("me")}});
    EXPECT_EQ(seen, (std::vector<std::string>{"first:me", "second"}));
}

TEST(EventBus, ListenersRemovedOrAddedDuringDispatch)
{
    EventBus bus;
    std::vector<std::string> seen;
    // Declared first because the first listener captures it by reference; the real id arrives only
    // when the second listener is registered.
    ListenerId second = 0;
    bus.addListener("e", [&](const Event&) {
        seen.push_back("a");
        bus.removeListener(second);
        bus.addListener("e", [&](const Event&) { seen.push_back("late"); });
    });
    second = bus.addListener("e", [&](const Event&) { seen.push_back("b"); });
    bus.dispatch("e");
    EXPECT_EQ(seen, (std::vector<std::string>{"a"})) << "removed one skipped, added one waits";
    seen.clear();
    // The first listener runs again and adds another "late", which waits in its turn, so one
    // "late" shows and not two.
    bus.dispatch("e");
    EXPECT_EQ(seen, (std::vector<std::string>{"a", "late"}));
}

TEST(EventBus, ListenerRemovingItselfAndNestedDispatch)
{
    EventBus bus;
    int outer = 0, inner = 0;
    ListenerId self = 0;
    self = bus.addListener("outer", [&](const Event&) {
        ++outer;
        bus.removeListener(self);
        bus.dispatch("inner");
    });
    bus.addListener("inner", [&](const Event&) { ++inner; });
    bus.dispatch("outer");
    bus.dispatch("outer");
    EXPECT_EQ(outer, 1);
    EXPECT_EQ(inner, 1);
    EXPECT_EQ(bus.listenerCount("outer"), 0u);
}

TEST(EventBus, SubscriptionRemovesOnDestruction)
{
    EventBus bus;
    int calls = 0;
    {
        Subscription s(bus, "e", [&](const Event&) { ++calls; });
        bus.dispatch("e");
    }
    bus.dispatch("e");
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(bus.listenerCount("e"), 0u);
}
