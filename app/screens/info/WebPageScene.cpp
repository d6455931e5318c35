// SPDX-License-Identifier: MIT
#include "app/screens/info/WebPageScene.h"

#include "app/content/sync/ContentContext.h"
#include "app/core/AppContext.h"
#include "app/ui/ScreenTransitions.h"
#include "app/screens/ScreenSteps.h"
#include "app/screens/TopBar.h"
#include "app/ui/UiContext.h"
#include "engine/display/Group.h"
#include "engine/native/NativeLayer.h"
#include "engine/scene/SceneManager.h"

namespace velmora::app {

// Puts a web view under a title bar and fills it with the page a subclass names, so InfoScene and
// CreditsScene supply little more than a path. onCreate notes the screen it came from, builds the
// bar and the web view, and requests the page last; onShown then removes the noted screen unless
// it is to be kept. Back slides to backTarget(), by default that same screen.
WebPageScene::WebPageScene(ScreenServices services, std::string titleKey, bool keepsPrevious)
    : AppScreen(services, PreviousScreen::kept)
    , m_titleKey(std::move(titleKey))
    , m_keepsPrevious(keepsPrevious)
{
}

WebPageScene::~WebPageScene()
{
    // Still null when the scene goes before onCreate has run.
    if (m_webView)
        m_webView->removeSelf();
}

void WebPageScene::onCreate(const engine::Record&)
{
    const Properties& p = m_services.app.properties();
    // Read while the calling screen is still the current one; onShown and backTarget() rely on
    // this name.
    m_backTo = scenes().currentName();
    TopBar bar(m_services.ui, view(), m_services.app.dataContext().getText(m_titleKey));
    bar.addBackButton([this] {
        if (!m_gate.beginNavigation())
            return;
        slideTo(scenes(), backTarget(), screenTransitions::slideRightCustom, backParams());
    });

    m_webView = &m_services.natives.createWebView();
    m_webView->setLocalOnly(isLocalPage());
    m_webView->placeIn(&view());
    const double top = p.y() + TopBar::Height;
    m_webView->setSize(p.width(), p.y() + p.height() - top);
    m_webView->setPosition(p.centerX(), top + m_webView->height() / 2);
    // Set before request() so that an early failure still reaches reported() and the alert.
    m_webView->setListener([this](const engine::WebViewEvent& event) {
        reported(event);
        if (event.type == engine::WebViewEventType::Error)
            m_services.natives.showAlert(ErrorTitle, event.errorMessage, {"OK"});
    });
    m_webView->request(page());
}

void WebPageScene::onShown(const engine::Record&)
{
    // Not the base's removal: the screen this one was built from, which may not be the previous one.
    if (!m_keepsPrevious && !m_backTo.empty())
        scenes().removeScene(m_backTo);
}

std::string InfoScene::page() const
{
    return m_services.content.shopPaths().dataPath("pizza-info.html").string();
}

std::string CreditsScene::page() const
{
    return m_services.content.shopPaths().creditsPath().string();
}

} // namespace velmora::app
