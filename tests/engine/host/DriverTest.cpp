// SPDX-License-Identifier: MIT
#include "engine/host/Driver.h"

#include "engine/core/Engine.h"
#include "engine/host/DriverCommands.h"

#include "engine/display/Rect.h"
#include "engine/display/Text.h"

#include <gtest/gtest.h>

#include <sstream>

using namespace velmora::engine;
using nlohmann::ordered_json;

// Drives a real Engine through the commands of a Driver and observes the effects in touch handlers
// and timers. registerEngineCommands has to connect the two before a command is sent. handleLine()
// takes JSON text and writes its answer to the stream; execute() takes a parsed command and
// returns the answer.
TEST(Driver, TapTouchesTheTopmostObjectShowingTheId)
{
    Engine engine;
    std::ostringstream out;
    Driver driver(out);
    registerEngineCommands(driver, engine);

    int bottomTouches = 0, topTouches = 0;
    auto* bottom = engine.sceneLayer().create<Rect>(100.0, 100.0);
    bottom->setPosition(160, 240);
    bottom->setId("button");
    bottom->setTouchHandler([&](const TouchEvent& e) {
        // Counts one per full tap, whereas the cover counts each phase: a single tap brings it a
        // begin and an end, hence 2.
        bottomTouches += e.phase == TouchPhase::Ended;
        return true;
    });
    auto* cover = engine.overlayLayer().create<Rect>(320.0, 480.0);
    cover->setPosition(160, 240);
    cover->setFillColor({0, 0, 0, 0.1});
    cover->setTouchHandler([&](const TouchEvent&) {
        ++topTouches;
        return true;
    });

    driver.handleLine(R"({"cmd":"tap","id":"button"})");
    // Parses the whole stream as one value, which works only while a single answer has been
    // written.
    EXPECT_EQ(ordered_json::parse(out.str())["ok"], true);
    EXPECT_EQ(bottomTouches, 0) << "a shield above swallows the touch, as it would a finger's";
    EXPECT_EQ(topTouches, 2);

    cover->setVisible(false);
    driver.handleLine(R"({"cmd":"tap","id":"button"})");
    EXPECT_EQ(bottomTouches, 1);
}

TEST(Driver, AdvanceFiresTimersAndWaitSeesTextAppear)
{
    Engine engine;
    std::ostringstream out;
    Driver driver(out);
    registerEngineCommands(driver, engine);
    bool fired = false;
    engine.runtime().performWithDelay(2000, [&] { fired = true; });
    EXPECT_EQ(driver.execute({{"cmd", "advance"}, {"ms", 1999}})["ok"], true);
    EXPECT_FALSE(fired);
    driver.execute({{"cmd", "advance"}, {"ms", 1}});
    EXPECT_TRUE(fired);

    // The text does not exist when the wait starts; it appears 100 ms later. The wait therefore
    // has to move the runtime on by itself, and reports at least those 100 ms.
    engine.runtime().performWithDelay(100, [&] {
        engine.sceneLayer()
            .create<Text>(engine.stage().fonts(), "Ready", "Verdana", 15)
            ->setPosition(160, 240);
    });
    const ordered_json answer = driver.execute({{"cmd", "wait"}, {"text", "Ready"}, {"timeout_ms", 2000}});
    EXPECT_EQ(answer["ok"], true) << answer.dump();
    EXPECT_GE(answer["waited_ms"].get<double>(), 100);
}
