// SPDX-License-Identifier: MIT
#include "app/ui/ProgressPopup.h"

#include "app/ui/Palette.h"
#include "app/ui/PopupFrame.h"
#include "app/ui/ProgressBar.h"
#include "app/ui/UiContext.h"
#include "engine/display/Group.h"
#include "engine/display/Text.h"

namespace velmora::app {

namespace {
// Shows a step line above a progress bar and drives both from bus events. A step event first
// empties the bar unless it is manual, then updates the counter and rewrites the line, or closes
// the popup when the last step is passed. Closing stops the listening, takes the view down and
// tells the owner last; the object itself stays until its owner destroys it.
constexpr double ShadeAlpha = 0.75;
constexpr double BarY = 20;
} // namespace

ProgressPopup::ProgressPopup(UiContext& ui, std::string title, int steps,
                             std::function<void(ProgressPopup*)> onClosed)
    : m_ui(ui)
    , m_title(std::move(title))
    , m_steps(steps)
    , m_onClosed(std::move(onClosed))
{
    const PopupFrame frame = PopupFrame::create(ui, "progressPopup", ShadeAlpha, PictureHeight);
    m_view = frame.group;
    m_line = m_view->create<engine::Text>(ui.fonts(), "", Properties::regularFont, Properties::fontSize);
    m_line->setId("progressPopupStep");
    m_line->setAlign(engine::TextAlign::Center);
    // The header colour is made for a dark popup; on our light popup picture it would be washed out.
    m_line->setFillColor(palette::Ink);
    // One line above the centre.
    m_line->setY(-Properties::fontSize * 1.3);
    m_bar = m_view->create<ProgressBar>(ui);
    m_bar->setId("progressPopupBar");
    m_bar->setY(BarY);
    writeStepLine();

    engine::EventBus& bus = ui.events();
    m_stepUp = events::listen<events::ProgressPopupStepUp>(
        bus, [this](const events::ProgressPopupStepUp& event) { stepUp(event); });
    m_progressUp = events::listen<events::ProgressPopupProgressUp>(
        bus, [this](const events::ProgressPopupProgressUp& event) {
            m_bar->setProgress(event.progress, event.time.value_or(ProgressBar::DefaultTime));
        });
    m_remove =
        engine::Subscription(bus, events::removeProgressPopup, [this](const engine::Event&) { close(); });
}

ProgressPopup::~ProgressPopup()
{
    // Only a popup still open has a view here; this path does not call the closing callback.
    if (m_view)
        m_view->removeSelf();
}

std::string ProgressPopup::stepLine() const
{
    return m_line ? m_line->text() : std::string();
}

void ProgressPopup::writeStepLine()
{
    m_line->setText(m_ui.getText("step") + " " + std::to_string(m_currentStep) + "/" +
                    std::to_string(m_steps) + " : " + m_title);
}

void ProgressPopup::stepUp(const events::ProgressPopupStepUp& event)
{
    // The reset goes over the bus, so this popup's own progress listener runs the bar back, and
    // other listeners of that event see it too.
    if (!event.manual)
        events::dispatch(m_ui.events(), events::ProgressPopupProgressUp{.progress = 0.0, .time = ResetTime});
    if (!isOpen())
        return; // closed by a listener of that event
    m_currentStep = event.currentStep.value_or(m_currentStep + 1);
    if (event.steps)
        m_steps = *event.steps;
    // With 2 steps, moving on from step 2 gives 3 and closes; step 2 itself is still shown.
    if (m_currentStep > m_steps) {
        close();
        return;
    }
    writeStepLine();
}

void ProgressPopup::close()
{
    if (!isOpen())
        return;
    // The listeners go first because they use the bar, which is null from here on.
    m_stepUp.reset();
    m_progressUp.reset();
    m_remove.reset();
    m_bar->removeMe();
    m_bar = nullptr;
    m_line = nullptr;
    m_view->removeSelf();
    m_view = nullptr;
    // Called last, when isOpen() is already false and a repeated close() returns at once.
    if (m_onClosed)
        m_onClosed(this);
}

} // namespace velmora::app
