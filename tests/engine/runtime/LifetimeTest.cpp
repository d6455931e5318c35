// SPDX-License-Identifier: MIT
#include "engine/runtime/Lifetime.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace velmora::engine {
namespace {

// Calls two wrapped callables and reads a token while a Lifetime is alive, then stops it by end()
// in one pass and by destruction in the other. Both passes must meet the same assertions, so
// neither way of stopping may leave a callable working.
TEST(Lifetime, GuardedCallsStopWhenItEndsOrItsHolderGoes)
{
    for (const bool endedEarly : {true, false}) {
        SCOPED_TRACE(endedEarly ? "ended" : "destroyed");
        int calls = 0;
        auto lifetime = std::make_unique<Lifetime>();
        const std::function<void()> notify = lifetime->guard([&calls] { ++calls; });
        const std::function<int(int)> next = lifetime->guard([](int n) { return n + 1; });
        // Held weakly, so the test itself cannot keep the token from expiring.
        const std::weak_ptr<const void> token = lifetime->token();
        notify();
        EXPECT_EQ(next(1), 2);

        if (endedEarly) {
            lifetime->end();
            EXPECT_TRUE(lifetime->hasEnded());
        } else {
            lifetime.reset();
        }
        notify();
        EXPECT_EQ(calls, 1);
        EXPECT_EQ(next(1), 0) << "a guarded call that has ended returns a default value";
        EXPECT_TRUE(token.expired());
    }
}

} // namespace
} // namespace velmora::engine
