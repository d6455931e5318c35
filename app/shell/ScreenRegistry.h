// SPDX-License-Identifier: MIT
#pragma once

#include "app/screens/ScreenServices.h"

namespace velmora::engine {
class SceneManager;
}

namespace velmora::app {

class UiModules;

/// The app's screens by name, registered with the scene manager. The shell builds it last, after
/// every module a screen refers to, so destroying it first removes every loaded screen while those
/// modules still exist.
class ScreenRegistry {
public:
    ScreenRegistry(engine::SceneManager& scenes, ScreenServices services, UiModules& ui);
    ~ScreenRegistry();
    ScreenRegistry(const ScreenRegistry&) = delete;
    ScreenRegistry& operator=(const ScreenRegistry&) = delete;

    const ScreenServices& services() const { return m_services; }

private:
    engine::SceneManager& m_scenes;
    ScreenServices m_services;
    UiModules& m_ui;
};

} // namespace velmora::app
