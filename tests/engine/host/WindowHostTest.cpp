// SPDX-License-Identifier: MIT
#include "engine/host/WindowHost.h"

#include "engine/core/Engine.h"
#include "engine/native/NativeLayer.h"

#include <QLineEdit>

#include <gtest/gtest.h>

using namespace velmora::engine;

// Checks that text fields of the native layer appear in the window as QLineEdit children carrying
// the field's name. One field is made before the window and one while it is shown, and both have
// to be found.
TEST(WindowHost, NativeFieldsBecomeLineEditsOverTheContent)
{
    Engine engine;
    NativeLayer natives(engine.stage(), [&engine] { engine.quit(); });
    TextField& early = natives.createTextField("early"); // made before the window exists
    early.setPosition(160, 100);
    early.setSize(200, 30);
    WindowHost window(engine, natives);
    window.resize(640, 960);
    window.show();
    engine.runtime().advance(Runtime::FrameInterval);

    TextField& late = natives.createTextField("late");
    late.setPosition(160, 300);
    late.setSize(100, 20);
    auto* earlyEdit = window.findChild<QLineEdit*>("early");
    auto* lateEdit = window.findChild<QLineEdit*>("late");
    ASSERT_NE(earlyEdit, nullptr);
    ASSERT_NE(lateEdit, nullptr);
    // Centre and size become a corner in pixels: (160 - 100) * 2 = 120 and (100 - 15) * 2 = 170.
    EXPECT_EQ(earlyEdit->geometry(), QRect(120, 170, 400, 60)) << "2 pixels per content unit";
    EXPECT_EQ(lateEdit->geometry(), QRect(220, 580, 200, 40));
}
