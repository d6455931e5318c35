// SPDX-License-Identifier: MIT
#pragma once

#include "engine/display/Geometry.h"
#include "engine/display/Stage.h"
#include "engine/display/Touch.h"

#include <functional>
#include <string>

namespace velmora::engine {
class Engine;
class NativeLayer;
} // namespace velmora::engine

namespace velmora::test {

/// Looks at and acts on what an engine shows, as a customer would: objects are found by id among the
/// visible ones and touched at their centre, native text fields are typed into by name. A test
/// fixture inherits it beside ::testing::Test and attaches the engine it builds (again, when it
/// builds a new one).
class ScreenFixture {
public:
    /// The engine the helpers act on (attach one before using them), and the native layer that holds
    /// its text fields (typing needs it).
    void attach(engine::Engine& engine, engine::NativeLayer* natives = nullptr);

    /// Whether a visible object has that id.
    bool shows(const std::string& id) const;
    /// Whether a visible object shows exactly that text.
    bool showsText(const std::string& text) const;
    /// The visible object with that id; fails the test when there is none.
    engine::Stage::VisibleObject visible(const std::string& id) const;
    /// The text the visible object with that id shows; fails the test when there is none.
    std::string textOf(const std::string& id) const;
    engine::Point centreOf(const std::string& id) const;

    /// A touch that begins and ends at the centre of the visible object with that id.
    void tap(const std::string& id, int touchId = 0);
    /// One phase of a touch at the centre of the visible object with that id.
    void touch(const std::string& id, engine::TouchPhase phase, int touchId = 0);
    void touch(engine::TouchPhase phase, engine::Point at, int touchId = 0);
    /// Types the whole text into the shown native text field of that name, as the keyboard does.
    void type(const std::string& field, const std::string& text);

    /// Lets network answers in and the engine clock move a frame at a time until `done` holds;
    /// false when it never does within the wall-time limit.
    bool runUntil(const std::function<bool()>& done);
    void advance(double ms);

private:
    engine::Engine& attached() const;

    engine::Engine* m_engine = nullptr;
    engine::NativeLayer* m_natives = nullptr;
};

} // namespace velmora::test
