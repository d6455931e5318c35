// SPDX-License-Identifier: MIT
#include "app/screens/InitScene.h"

#include "app/core/AppContext.h"
#include "engine/display/Group.h"
#include "engine/display/Rect.h"
#include "engine/display/Stage.h"
#include "engine/display/Text.h"

namespace velmora::app {

InitScene::InitScene(AppContext& context, engine::Stage& stage)
    : m_context(context)
    , m_stage(stage)
{
}

void InitScene::onCreate(const engine::Record&)
{
    const Properties& p = m_context.properties();
    auto* background = view().create<engine::Rect>(p.width(), p.height());
    background->setId("launchBackground");
    background->setPosition(p.centerX(), p.centerY());
    background->setFillColor({0.80, 0.22, 0.16, 1});

    auto* shade = view().create<engine::Rect>(p.width(), p.height());
    shade->setId("launchShade");
    shade->setPosition(p.centerX(), p.centerY());
    shade->setFillColor({0, 0, 0, 0.8});

    auto* name = view().create<engine::Text>(m_stage.fonts(), "Velmora", Properties::boldFont, 34);
    name->setId("launchTitle");
    name->setPosition(p.centerX(), p.centerY() - 40);
    name->setFillColor({1, 1, 1, 1});
}

} // namespace velmora::app
