// SPDX-License-Identifier: MIT
#pragma once

#include "app/screens/AppScreen.h"

#include <memory>
#include <string>

namespace velmora::engine {
class WebView;
struct WebViewEvent;
} // namespace velmora::engine

namespace velmora::app {

/// A screen that shows one page in a web view under a top bar with a title and a back button (to the
/// scene manager's previous screen, unless the screen names another). A page that cannot be shown
/// gives the "Error!" alert with the web view's message; the screen stays and back still works. A
/// local page came with the shop's or the maker's content, so it is shown with scripts and addresses
/// off.
class WebPageScene : public AppScreen {
public:
    static constexpr const char* ErrorTitle = "Error!";

    engine::WebView* webView() const { return m_webView; }

protected:
    /// `keepsPrevious`: back returns to the previous screen as it was left; otherwise that screen is
    /// removed once this one is shown and back builds it anew.
    WebPageScene(ScreenServices services, std::string titleKey, bool keepsPrevious);
    ~WebPageScene() override;

    /// A file of the device, or an address when the screen shows a page of a service.
    virtual std::string page() const = 0;
    virtual bool isLocalPage() const { return true; }
    /// Where back leads, and with what.
    virtual std::string backTarget() const { return m_backTo; }
    virtual engine::Record backParams() const { return {}; }
    /// Every report of the web view (asked for, loaded, failed), before a failure's alert.
    virtual void reported(const engine::WebViewEvent& event) { (void)event; }

    void onCreate(const engine::Record& params) override;
    void onShown(const engine::Record& params) override;

private:
    std::string m_titleKey;
    bool m_keepsPrevious;
    std::string m_backTo;
    engine::WebView* m_webView = nullptr;
};

/// `infoScene`: the shop's information page, "pizza-info.html" of its data folder.
class InfoScene : public WebPageScene {
public:
    static constexpr const char* Name = "infoScene";
    explicit InfoScene(ScreenServices services)
        : WebPageScene(services, "info", true)
    {
    }

protected:
    std::string page() const override;
};

/// `creditsScene`: the app's credits page, "credits.html", common to all shops.
class CreditsScene : public WebPageScene {
public:
    static constexpr const char* Name = "creditsScene";
    explicit CreditsScene(ScreenServices services)
        : WebPageScene(services, "credit", false)
    {
    }

protected:
    std::string page() const override;
};

} // namespace velmora::app
