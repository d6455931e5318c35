// SPDX-License-Identifier: MIT
#pragma once

#include "app/screens/info/WebPageScene.h"

#include <string>

namespace velmora::app {

/// `siteInfo`: the page on the protection of personal data, "velmora/v1.0/pizza-shops/ppdp.html" of
/// the bucket, read from the storage service's public endpoint (a setting). Opened with `state` as
/// the account screen is; back leads where that mode says. The activity indicator shows until the web
/// view's first report, and goes when the page hides, whether or not a report came.
class SiteInfoScene : public WebPageScene {
public:
    static constexpr const char* Name = "siteInfo";
    static constexpr const char* PagePath = "v1.0/pizza-shops/ppdp.html";

    explicit SiteInfoScene(ScreenServices services);
    ~SiteInfoScene() override;

    const std::string& mode() const { return m_mode; }

protected:
    std::string page() const override;
    bool isLocalPage() const override { return false; }
    std::string backTarget() const override;
    engine::Record backParams() const override;
    void reported(const engine::WebViewEvent& event) override;

    void onCreate(const engine::Record& params) override;
    void onWillHide() override;

private:
    std::string m_mode;
};

} // namespace velmora::app
