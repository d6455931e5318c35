// SPDX-License-Identifier: MIT
#pragma once

#include "app/screens/AppScreen.h"
#include "engine/runtime/EventBus.h"

#include <memory>

namespace velmora::app {

class DialogPlaceCode;

/// `initScene`: the first screen of every process and the one a change of shop returns to. The launch
/// picture under a dark layer, and the shop code dialog when a code is asked for.
///
/// From its creation until it is destroyed it listens for "eventTypeShowPlaceCodeDialog" (builds the
/// dialog the first time, shows it again later) and "eventTypeGoToHomePage" (fetches the stored
/// shop's payment identifiers and slides to the home page).
class InitScene : public AppScreen {
public:
    static constexpr const char* Name = "initScene";

    explicit InitScene(ScreenServices services);
    ~InitScene() override;

    DialogPlaceCode* dialog() const { return m_dialog.get(); }

protected:
    void onCreate(const engine::Record& params) override;
    void onShown(const engine::Record& params) override;

private:
    void showPlaceCodeDialog();
    void goToHomePage();
    void submit(const std::string& code);

    std::unique_ptr<DialogPlaceCode> m_dialog;
    engine::Subscription m_showDialog;
    engine::Subscription m_goHome;
};

} // namespace velmora::app
