// SPDX-License-Identifier: MIT
#pragma once

#include "app/screens/ScreenGate.h"
#include "app/screens/ScreenServices.h"
#include "engine/runtime/Record.h"
#include "engine/scene/Scene.h"

namespace velmora::app {

/// Every screen of the app: a scene built with the ScreenServices bundle, with the gate (ScreenGate)
/// its touches and navigations go through. The base closes the gate when the screen is about to show
/// and opens it once the screen is shown; then, for a screen built with PreviousScreen::removed, it
/// removes the screen shown before, so that the next visit there builds it anew. A screen's own steps
/// of showing go into onShowing and onShown, which run after the base's part, so none can be left out.
class AppScreen : public engine::Scene {
public:
    /// What becomes of the screen shown before this one once this one is shown.
    enum class PreviousScreen { kept, removed };

    ~AppScreen() override;

protected:
    AppScreen(ScreenServices services, PreviousScreen previous);

    void onWillShow(const engine::Record& params) final;
    void onDidShow(const engine::Record& params) final;
    /// The screen's own steps when it is about to show, its gate already closed.
    virtual void onShowing(const engine::Record& params) { (void)params; }
    /// The screen's own steps once it is shown: its gate is open and the previous screen removed.
    virtual void onShown(const engine::Record& params) { (void)params; }

    ScreenServices m_services;
    ScreenGate m_gate;

private:
    PreviousScreen m_previous;
};

} // namespace velmora::app
