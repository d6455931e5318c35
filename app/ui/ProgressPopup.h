// SPDX-License-Identifier: MIT
#pragma once

#include "app/core/EventPayloads.h"
#include "engine/runtime/EventBus.h"

#include <functional>
#include <string>

namespace velmora::engine {
class Group;
class Text;
} // namespace velmora::engine

namespace velmora::app {

class ProgressBar;
class UiContext;

/// One progress popup: a step line ("Step 1/2 : title") above a progress bar. While open it follows
/// "eventProgressPopupStepUp", "eventProgressPopupProgressUp" and "eventRemoveProgressPopup"; a step
/// past the last, or the remove event, closes it.
class ProgressPopup {
public:
    static constexpr double PictureHeight = 129.5;
    /// The bar runs back to empty at each step, over this time, unless the step is `manual`.
    static constexpr double ResetTime = 100;

    /// `onClosed` runs once the popup has left the screen and stopped listening.
    ProgressPopup(UiContext& ui, std::string title, int steps, std::function<void(ProgressPopup*)> onClosed);
    ~ProgressPopup();
    ProgressPopup(const ProgressPopup&) = delete;
    ProgressPopup& operator=(const ProgressPopup&) = delete;

    int currentStep() const { return m_currentStep; }
    int steps() const { return m_steps; }
    bool isOpen() const { return m_view != nullptr; }
    engine::Group* view() const { return m_view; }
    ProgressBar* bar() const { return m_bar; }
    /// The step line as shown.
    std::string stepLine() const;

    void close();

private:
    void stepUp(const events::ProgressPopupStepUp& event);
    void writeStepLine();

    UiContext& m_ui;
    std::string m_title;
    int m_currentStep = 1;
    int m_steps;
    std::function<void(ProgressPopup*)> m_onClosed;
    engine::Group* m_view = nullptr;
    engine::Text* m_line = nullptr;
    ProgressBar* m_bar = nullptr;
    engine::Subscription m_stepUp;
    engine::Subscription m_progressUp;
    engine::Subscription m_remove;
};

} // namespace velmora::app
