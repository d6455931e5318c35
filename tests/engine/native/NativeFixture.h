// SPDX-License-Identifier: MIT
#pragma once

#include "engine/display/Stage.h"
#include "engine/native/NativeLayer.h"
#include "engine/runtime/Runtime.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace velmora::engine::testing {

// Sets up a runtime, a stage and a native layer without a window for the tests to share, and
// counts exit requests. Fields made through field() write their events to one log, with phaseName
// supplying the middle part of an entry, and frame() moves the runtime on by one frame interval.
inline const char* phaseName(TextFieldPhase phase)
{
    switch (phase) {
    case TextFieldPhase::Began:
        return "began";
    case TextFieldPhase::Editing:
        return "editing";
    case TextFieldPhase::Ended:
        return "ended";
    case TextFieldPhase::Submitted:
        return "submitted";
    }
    return "?";
}

/// A headless native layer over a stage, with a log of text field events ("name:phase:text").
struct NativeFixture : ::testing::Test {
    // The order matters: stage is built from runtime and natives from stage, and they are
    // destroyed in reverse.
    Runtime runtime;
    Stage stage{runtime};
    int exits = 0;
    NativeLayer natives{stage, [this] {
                            ++exits;
                        }};
    std::vector<std::string> log;

    TextField& field(const std::string& name)
    {
        TextField& f = natives.createTextField(name);
        f.setPosition(160, 100);
        f.setSize(200, 30);
        f.setListener([this](const TextFieldEvent& e) {
            std::string entry = e.field.name() + ":" + phaseName(e.phase) + ":" + e.text;
            // Editing entries also carry the text before the change, as in
            // "cardName:editing:Jon<Jo".
            if (e.phase == TextFieldPhase::Editing)
                entry += "<" + e.previousText;
            log.push_back(entry);
        });
        return f;
    }
    void frame() { runtime.advance(Runtime::FrameInterval); }
};

} // namespace velmora::engine::testing
