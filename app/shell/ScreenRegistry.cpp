// SPDX-License-Identifier: MIT
#include "app/shell/ScreenRegistry.h"

#include "app/screens/home/HomePage.h"
#include "app/screens/start/InitScene.h"
#include "app/shell/gallery/GalleryScene.h"
#include "engine/scene/SceneManager.h"

#include <memory>

namespace velmora::app {

ScreenRegistry::ScreenRegistry(engine::SceneManager& scenes, ScreenServices services, UiModules& ui)
    : m_scenes(scenes)
    , m_services(services)
    , m_ui(ui)
{
    m_scenes.registerScene(InitScene::Name, [this] { return std::make_unique<InitScene>(m_services); });
    m_scenes.registerScene(HomePage::Name, [this] { return std::make_unique<HomePage>(m_services); });
    m_scenes.registerScene(GalleryScene::Name, [this] { return std::make_unique<GalleryScene>(m_ui); });
}

ScreenRegistry::~ScreenRegistry()
{
    for (const std::string& name : m_scenes.loadedNames())
        m_scenes.removeScene(name);
    // The factories refer to this registry.
    for (const char* name : {InitScene::Name, HomePage::Name, GalleryScene::Name})
        m_scenes.registerScene(name, {});
}

} // namespace velmora::app
