// SPDX-License-Identifier: MIT
#pragma once

#include "app/core/Localization.h"
#include "app/core/Properties.h"
#include "app/ui/UiContext.h"
#include "engine/display/Stage.h"
#include "engine/core/Engine.h"
#include "engine/native/NativeLayer.h"
#include "tests/support/TestPaths.h"
#include "tests/support/screen/ScreenFixture.h"

#include <gtest/gtest.h>

#include <string>

namespace velmora::app::test {

/// An engine over the built resources (pictures and English texts) and the interface context on it.
/// Touches are aimed at objects found by id.
class UiFixture : public ::testing::Test, public velmora::test::ScreenFixture {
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
        // The interface pieces make their text fields on the context's native layer: typing reaches them.
        attach(engine, &ui.natives());
        texts.choose("en");
        // The app's font names, in the one face every test machine has.
        for (const char* name : {Properties::regularFont, Properties::boldFont, Properties::italicFont})
            engine.stage().fonts().registerAlias(name, engine::FontRegistry::FallbackFamily,
                                                 Properties::fontFace(name).bold,
                                                 Properties::fontFace(name).italic);
    }

    engine::Stage& stage() { return engine.stage(); }
    engine::Runtime& runtime() { return engine.runtime(); }
};

} // namespace velmora::app::test
