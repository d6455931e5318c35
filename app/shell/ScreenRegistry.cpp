// SPDX-License-Identifier: MIT
#include "app/shell/ScreenRegistry.h"

#include "app/screens/account/MyAccountScene.h"
#include "app/screens/account/SiteInfoScene.h"
#include "app/screens/catalog/CategoriesCardScene.h"
#include "app/screens/catalog/MenuCardScene.h"
#include "app/screens/compose/CompositionScreens.h"
#include "app/screens/history/HistoryScene.h"
#include "app/screens/home/HomePage.h"
#include "app/screens/info/TmpScene.h"
#include "app/screens/info/WebPageScene.h"
#include "app/screens/order/ConfirmOrderScene.h"
#include "app/screens/order/OrderScene.h"
#include "app/screens/payment/PayForOrderScene.h"
#include "app/screens/payment/PaymentScene.h"
#include "app/screens/start/InitScene.h"
#include "app/shell/gallery/GalleryScene.h"
#include "engine/scene/SceneManager.h"

namespace velmora::app {

// Gives the scene manager a factory for each screen name and withdraws them all on destruction.
// The factories capture this registry and build each screen from the services or interface modules
// it holds, so none may stay registered after it is gone. The list of names filled here tells the
// destructor which to withdraw.
ScreenRegistry::ScreenRegistry(engine::SceneManager& scenes, ScreenServices services, UiModules& ui)
    : m_scenes(scenes)
    , m_services(services)
    , m_ui(ui)
{
    add<InitScene>();
    add<HomePage>();
    add<InfoScene>();
    add<CreditsScene>();
    add<TmpScene>();
    add<MenuCardScene>();
    add<CategoriesCardScene>();
    add<OrderScene>();
    // The same class under a second name, told apart by the extra `true`; the one-argument
    // template cannot pass it, so the factory is written out.
    add(OrderScene::HistoryName, [this] { return std::make_unique<OrderScene>(m_services, true); });
    add<ConfirmOrderScene>();
    add<PayForOrderScene>();
    add<PaymentScene>();
    add<MyAccountScene>();
    add<SiteInfoScene>();
    add<HistoryScene>();
    // These screens are registered by the called function itself, so only their names are added
    // here; without them the destructor would leave their factories behind.
    for (std::string& name : registerCompositionScreens(m_scenes, [this] { return m_services; }))
        m_names.push_back(std::move(name));
    add(GalleryScene::Name, [this] { return std::make_unique<GalleryScene>(m_ui); });
}

ScreenRegistry::~ScreenRegistry()
{
    // Loaded screens go while the services they were built with still exist; the factories are
    // emptied afterwards.
    for (const std::string& name : m_scenes.loadedNames())
        m_scenes.removeScene(name);
    // The factories refer to this registry.
    for (const std::string& name : m_names)
        m_scenes.registerScene(name, {});
}

// Needs a `Name` and a constructor taking ScreenServices; other screens use the overload with a
// factory.
template <typename Screen> void ScreenRegistry::add()
{
    add(Screen::Name, [this] { return std::make_unique<Screen>(m_services); });
}

void ScreenRegistry::add(const std::string& name, std::function<std::unique_ptr<engine::Scene>()> factory)
{
    m_scenes.registerScene(name, std::move(factory));
    m_names.push_back(name);
}

} // namespace velmora::app
