// SPDX-License-Identifier: MIT
#include "engine/widgets/Spinner.h"

#include "engine/display/Stage.h"
#include "engine/runtime/Runtime.h"

#include <gtest/gtest.h>

using namespace velmora::engine;

// Advances the engine clock around start and stop and checks that the leading bar moves only in
// between.
TEST(Spinner, TurnsOnTheEngineClockOnlyWhileSpinning)
{
    Runtime runtime;
    Stage stage{runtime};
    auto* spinner = stage.root().create<Spinner>(stage, Spinner::Options{160, 240});
    runtime.advance(500);
    EXPECT_EQ(spinner->leadingBar(), 0);

    spinner->start();
    // A quarter turn plus one frame, so that the step to the quarter's bar has certainly been
    // drawn.
    runtime.advance(Spinner::TurnTime / 4 + Runtime::FrameInterval);
    EXPECT_EQ(spinner->leadingBar(), Spinner::Bars / 4);
    // One whole turn brings the same bar round again.
    runtime.advance(Spinner::TurnTime);
    EXPECT_EQ(spinner->leadingBar(), Spinner::Bars / 4) << "a whole turn later";

    spinner->stop();
    const int stopped = spinner->leadingBar();
    runtime.advance(300);
    EXPECT_EQ(spinner->leadingBar(), stopped);
    EXPECT_FALSE(spinner->isSpinning());
}
