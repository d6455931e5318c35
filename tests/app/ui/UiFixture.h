// SPDX-License-Identifier: MIT
#pragma once

#include "app/core/Localization.h"
#include "app/core/Properties.h"
#include "app/ui/UiContext.h"
#include "engine/display/Stage.h"
#include "engine/core/Engine.h"
#include "tests/support/TestPaths.h"

#include <gtest/gtest.h>

#include <string>

namespace velmora::app::test {

/// An engine over the built resources (pictures and English texts) and the interface context on it.
/// Touches are aimed at objects found by id.
class UiFixture : public ::testing::Test {
protected:
    engine::Engine engine;
    Properties properties{VisibleArea{}, false, ""};
    Localization texts{velmora::test::binaryDir() / "resources"};
    UiContext ui{engine, properties, [this](const std::string& key) {
                     return texts.getText(key);
                 }};

    UiFixture()
    {
        engine.stage().images().setRoot(velmora::test::binaryDir() / "resources");
        texts.choose("en");
        // The app's font names, in the one face every test machine has.
        for (const char* name : {Properties::regularFont, Properties::boldFont, Properties::italicFont})
            engine.stage().fonts().registerAlias(name, engine::FontRegistry::FallbackFamily,
                                                 Properties::fontFace(name).bold,
                                                 Properties::fontFace(name).italic);
    }

    engine::Stage& stage() { return engine.stage(); }
    engine::Runtime& runtime() { return engine.runtime(); }

    /// The visible object with that id; fails the test when there is none.
    engine::Stage::VisibleObject visible(const std::string& id)
    {
        const auto found = stage().findVisible(id);
        if (!found)
            ADD_FAILURE() << "no visible object " << id;
        return found.value_or(engine::Stage::VisibleObject{});
    }
    bool isVisible(const std::string& id) { return stage().findVisible(id).has_value(); }
    std::string textOf(const std::string& id) { return visible(id).text; }

    engine::Point centreOf(const std::string& id) { return visible(id).bounds.center(); }

    /// A touch that begins and ends at the centre of the object.
    void tap(const std::string& id, int touchId = 0)
    {
        const engine::Point c = centreOf(id);
        stage().touch(engine::TouchPhase::Began, c.x, c.y, touchId);
        stage().touch(engine::TouchPhase::Ended, c.x, c.y, touchId);
    }
    void touch(engine::TouchPhase phase, engine::Point p, int touchId = 0)
    {
        stage().touch(phase, p.x, p.y, touchId);
    }
    void advance(double ms) { runtime().advance(ms); }
};

} // namespace velmora::app::test
