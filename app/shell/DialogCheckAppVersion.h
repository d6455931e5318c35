// SPDX-License-Identifier: MIT
#pragma once

#include <functional>

namespace velmora::engine {
class Group;
}

namespace velmora::app {

class UiContext;

/// `dialogCheckAppVersion`: tells the customer that a newer app is in the stores and offers only OK,
/// which ends the app and opens its store page. It lies above every screen and swallows every touch.
class DialogCheckAppVersion {
public:
    struct Actions {
        bool endAtOnce = false; ///< the Android platform ends the app at once, the others 1000 ms later
        std::function<void()> endApp;
        std::function<void()> openStorePage;
    };

    static constexpr double EndDelayMs = 1000;
    static constexpr double PictureHeight = 129.5;

    /// `new`: builds and shows the dialog on the overlay layer.
    DialogCheckAppVersion(UiContext& ui, Actions actions);
    DialogCheckAppVersion(const DialogCheckAppVersion&) = delete;
    DialogCheckAppVersion& operator=(const DialogCheckAppVersion&) = delete;

    engine::Group* view() const { return m_view; }

private:
    void ok();

    UiContext& m_ui;
    Actions m_actions;
    engine::Group* m_view = nullptr;
};

} // namespace velmora::app
