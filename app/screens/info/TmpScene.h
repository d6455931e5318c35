// SPDX-License-Identifier: MIT
#pragma once

#include "app/screens/ScreenServices.h"
#include "engine/scene/Scene.h"

namespace velmora::app {

/// `tmpScene`: an empty screen through which the order exchange rebuilds the screens after a shop
/// answer. Two 2 ms timers, due on the same tick, first rebuild and show the order screen, then the
/// home page, which is the screen that stays.
class TmpScene : public engine::Scene {
public:
    static constexpr const char* Name = "tmpScene";
    static constexpr double DelayMs = 2;

    explicit TmpScene(ScreenServices services)
        : m_services(services)
    {
    }

protected:
    void onCreate(const engine::Record& params) override;

private:
    ScreenServices m_services;
};

} // namespace velmora::app
