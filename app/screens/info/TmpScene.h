// SPDX-License-Identifier: MIT
#pragma once

#include "app/screens/AppScreen.h"

namespace velmora::app {

/// `tmpScene`: an empty screen through which the order exchange rebuilds the screens after a shop
/// answer. Two 2 ms timers, due on the same tick, first rebuild and show the order screen, then the
/// home page, which is the screen that stays.
class TmpScene : public AppScreen {
public:
    static constexpr const char* Name = "tmpScene";
    static constexpr double DelayMs = 2;

    explicit TmpScene(ScreenServices services)
        : AppScreen(services, PreviousScreen::kept)
    {
    }

protected:
    void onCreate(const engine::Record& params) override;
};

} // namespace velmora::app
