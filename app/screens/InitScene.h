// SPDX-License-Identifier: MIT
#pragma once

#include "engine/scene/Scene.h"

namespace velmora::engine {
class Stage;
}

namespace velmora::app {

class AppContext;

/// The first screen of every process: the launch picture under a dark layer. The shop code dialog
/// joins it with the shop verification.
class InitScene : public engine::Scene {
public:
    static constexpr const char* Name = "initScene";

    InitScene(AppContext& context, engine::Stage& stage);

protected:
    void onCreate(const engine::Record& params) override;

private:
    AppContext& m_context;
    engine::Stage& m_stage;
};

} // namespace velmora::app
