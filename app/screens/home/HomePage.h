// SPDX-License-Identifier: MIT
#pragma once

#include "app/screens/AppScreen.h"
#include "engine/runtime/EventBus.h"

#include <functional>
#include <memory>
#include <vector>
#include <string>

namespace velmora::app {

class MainPage;
class SideMenu;

/// `homePage`: the shop's home screen, the main page beside the side menu hidden to its left. Built
/// anew at every visit: once shown it removes the screen it came from, once hidden it removes itself.
///
/// It listens from creation to destruction for the menu's opening and closing (both parts slide by
/// the menu's width), for the info button and for the menu's rows. Navigation asked for from the menu
/// waits for the next frame, as the row's touch handling must finish first.
///
/// The change of shop is refused with "otherOrderProcessed" while an order is open, so no order (nor
/// its card token) is abandoned. Otherwise the basket, menus being composed, delivery data and
/// surcharge are forgotten and the order is no longer followed before the documents are wiped, so
/// nothing of the old shop reaches the next shop's files or screens.
class HomePage : public AppScreen {
public:
    static constexpr const char* Name = "homePage";

    explicit HomePage(ScreenServices services);
    ~HomePage() override;

    MainPage& mainPage() const { return *m_mainPage; }
    SideMenu& sideMenu() const { return *m_menu; }

protected:
    void onCreate(const engine::Record& params) override;
    void onDidHide() override;

private:
    void slideMenu(bool open);
    void navigate(const std::string& scene, engine::Record params = {});
    void nextFrame(std::function<void()> call);
    void onRow(int index);
    void changeOfShop();

    engine::Group* m_layout = nullptr;
    MainPage* m_mainPage = nullptr;
    SideMenu* m_menu = nullptr;
    std::vector<engine::Subscription> m_listeners;
};

} // namespace velmora::app
