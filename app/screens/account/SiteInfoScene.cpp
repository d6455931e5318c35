// SPDX-License-Identifier: MIT
#include "app/screens/account/SiteInfoScene.h"

#include "app/content/sync/ContentContext.h"
#include "app/core/AppContext.h"
#include "app/core/Enumerations.h"
#include "app/screens/SceneNames.h"
#include "app/screens/account/MyAccountScene.h"
#include "engine/native/NativeLayer.h"
#include "engine/native/WebView.h"

namespace velmora::app {

// Shows a web page from the storage bucket and ties the activity indicator to its progress.
// onCreate() stores the mode and turns the indicator on before the base class's own onCreate()
// runs; a report, hiding or destruction turns it off. backTarget() and backParams() both read
// m_mode, so the destination and its parameters agree.
SiteInfoScene::SiteInfoScene(ScreenServices services)
    : WebPageScene(services, "personal data", false)
{
}

SiteInfoScene::~SiteInfoScene()
{
    m_services.natives.setActivityIndicator(false);
}

void SiteInfoScene::onCreate(const engine::Record& params)
{
    m_mode = params.text(catalogParams::state, myAccountDialogState::normal);
    m_services.natives.setActivityIndicator(true);
    WebPageScene::onCreate(params);
    // webView() is used only after the base class's onCreate() has run.
    webView()->setHasBackground(false);
}

void SiteInfoScene::onWillHide()
{
    // Left before the page answered: the indicator must not stay on over the next screen.
    m_services.natives.setActivityIndicator(false);
}

std::string SiteInfoScene::page() const
{
    std::string endpoint = m_services.app.configuration().storage.regionalPublicEndpoint;
    // Trailing slashes are dropped so that the join below adds exactly one: an endpoint ending in
    // "/files//" becomes "/files" before "/" and the bucket name follow.
    while (!endpoint.empty() && endpoint.back() == '/')
        endpoint.pop_back();
    return endpoint + "/" + m_services.content.cloud().cloudCache().BucketName() + "/" + PagePath;
}

std::string SiteInfoScene::backTarget() const
{
    if (m_mode == myAccountDialogState::create)
        return sceneNames::orderScene;
    if (m_mode == myAccountDialogState::edit)
        return sceneNames::confirmOrderScene;
    return sceneNames::homePage;
}

engine::Record SiteInfoScene::backParams() const
{
    engine::Record params;
    if (m_mode == myAccountDialogState::create)
        params.set(MyAccountScene::AccountCreatedParam, true);
    return params;
}

void SiteInfoScene::reported(const engine::WebViewEvent&)
{
    m_services.natives.setActivityIndicator(false);
}

} // namespace velmora::app
