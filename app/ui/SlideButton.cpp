// SPDX-License-Identifier: MIT
#include "app/ui/SlideButton.h"

#include "app/ui/ImageSheetHelper.h"
#include "app/ui/UiContext.h"
#include "engine/display/Stage.h"
#include "engine/runtime/Runtime.h"
#include "engine/widgets/Scrollable.h"

#include <cmath>

namespace velmora::app {

namespace {
// Draws a two-state switch as an on background fading over an off one, with a knob sliding between
// them. Taps, drags and calls from outside all go through setTo, which changes the state at once
// and, when animated, reports it to the callback and the family event once the knob has arrived.
// Switches sharing an event name form a family: a report of on activates its members, and a report
// of off deactivates those that are on.
struct PictureSet {
    const char* off;
    const char* on;
    const char* knob;
};
constexpr PictureSet Light{"item-switch-off.png", "item-switch-on.png", "item-switch.png"};
constexpr PictureSet Dark{"order-detail-switch-backgd-off.png", "order-detail-switch-backgd-on.png",
                          "order-detail-switch.png"};
// Where the knob rests inside the ON background, from its left and right edge.
constexpr double KnobInsetOff = 3;
constexpr double KnobInsetOn = 2;
} // namespace

SlideButton::SlideButton(UiContext& ui, Options options)
    : m_ui(ui)
    , m_runtime(ui.runtime())
    , m_options(std::move(options))
{
    const PictureSet& set = m_options.type == "dark" ? Dark : Light;
    const ImageSheetHelper& sheets = ui.imageSheetHelper();
    m_offBackground = append(sheets.Image(set.off));
    m_onBackground = append(sheets.Image(set.on));
    m_knob = append(sheets.Image(set.knob));
    // Places the parts at once, so the starting state is not reported.
    setTo(false, true);
    setTouchHandler([this](const engine::TouchEvent& event) { return handleTouch(event); });
    if (!m_options.eventListenerName.empty())
        m_family = events::listen<events::ActivateSlideButton>(
            ui.events(), m_options.eventListenerName,
            [this](const events::ActivateSlideButton& event) { dissableButton(event); });
}

SlideButton::~SlideButton()
{
    // Both slides move children of this switch, and the knob's completion uses the switch itself,
    // so they must not outlive it.
    engine::Transitions& transitions = m_runtime.transitions();
    transitions.cancel(m_knobSlide);
    transitions.cancel(m_fade);
}

double SlideButton::knobX(bool on) const
{
    // Positions count from the centre: with a background 60 wide and a knob 20 wide, on is 18 and
    // off is -17.
    const double half = m_onBackground->width() / 2;
    const double knobHalf = m_knob->width() / 2;
    return on ? half - KnobInsetOn - knobHalf : -half + KnobInsetOff + knobHalf;
}

void SlideButton::switchOn(bool immediate)
{
    setTo(true, immediate);
}

void SlideButton::switchOff(bool immediate)
{
    setTo(false, immediate);
}

void SlideButton::toggle()
{
    setTo(!m_state, false);
}

void SlideButton::setState(bool state, bool immediate)
{
    setTo(state, immediate);
}

void SlideButton::setTo(bool state, bool immediate)
{
    engine::Runtime& runtime = m_runtime;
    // A new change may come during an old one; stopping both keeps two slides from moving the same
    // part.
    runtime.cancelTransition(m_knobSlide);
    runtime.cancelTransition(m_fade);
    m_state = state;
    // An immediate change ends here, without the callback or the family event.
    if (immediate) {
        m_knob->setX(knobX(state));
        m_onBackground->setAlpha(state ? 1 : 0);
        return;
    }
    engine::TransitionSpec slide;
    slide.to = {{engine::Property::X, knobX(state)}};
    slide.time = SwitchTime;
    slide.onComplete = [this] {
        // The callback may remove the switch: the state is read before it runs.
        const bool now = m_state;
        const auto callback = m_options.callback;
        // The family hears of the change before the callback runs. This switch listens to the same
        // name, so its own report reaches it too.
        dispatchFamily(now);
        if (callback)
            callback(now);
    };
    m_knobSlide = runtime.transitionTo(*m_knob, std::move(slide));
    engine::TransitionSpec fade;
    fade.to = {{engine::Property::Alpha, state ? 1.0 : 0.0}};
    fade.time = SwitchTime;
    m_fade = runtime.transitionTo(*m_onBackground, std::move(fade));
}

void SlideButton::dispatchFamily(bool dissable)
{
    if (!m_options.eventListenerName.empty())
        m_ui.events().dispatch(m_options.eventListenerName,
                               events::ActivateSlideButton{.dissable = dissable}.toRecord());
}

void SlideButton::deactivate()
{
    m_active = false;
    if (!m_trackedTouch)
        return;
    // The focus is given back only if this switch still holds it for that touch.
    engine::Stage& stage = m_ui.stage();
    if (stage.focus(*m_trackedTouch) == this)
        stage.setFocus(nullptr, *m_trackedTouch);
    m_trackedTouch.reset();
}

void SlideButton::dissableButton(const events::ActivateSlideButton& event)
{
    // A true value activates the switch; a false one deactivates it only while it is on, so
    // switches that are off stay usable.
    if (event.dissable)
        m_active = true;
    else if (m_state)
        deactivate();
}

void SlideButton::endTracking(double x)
{
    // Needs a tracked touch; the callers check for one.
    engine::Stage& stage = m_ui.stage();
    if (stage.focus(*m_trackedTouch) == this)
        stage.setFocus(nullptr, *m_trackedTouch);
    m_trackedTouch.reset();
    // The drag has already changed the state, so the release must not toggle it again; it only
    // tells the family the current state.
    if (m_changedWhileDragging) {
        dispatchFamily(m_state);
        return;
    }
    // A touch that changed nothing toggles if it ends on the half it began on, with zero counted
    // as right: 12 to 5 toggles, 12 to -8 only calls onUnchanged.
    const bool startRight = m_start.x >= 0;
    const bool endRight = x >= 0;
    if (startRight == endRight)
        toggle();
    else if (m_options.onUnchanged)
        m_options.onUnchanged();
}

bool SlideButton::handOverToList(const engine::TouchEvent& event)
{
    auto* list = engine::enclosingScrollable(*this);
    if (!list || !list->takeFocus(event))
        return false;
    // The finger was scrolling the list, not sliding the knob: a change its first moves made is
    // taken back. The state is still reported as after any change, so that an owner that reacted
    // to onBegan (an OK button made inactive, locks of the family) settles again.
    m_trackedTouch.reset();
    // The list has the touch now, so only the tracking is dropped above and the focus is left
    // alone.
    setTo(m_stateAtBegin, false);
    return true;
}

bool SlideButton::handleTouch(const engine::TouchEvent& event)
{
    if (!m_active)
        return false;
    const engine::Point p = contentToLocal({event.x, event.y});
    switch (event.phase) {
    case engine::TouchPhase::Began:
        // A second finger ends the first touch at its own position and is not tracked itself.
        if (m_trackedTouch) {
            endTracking(p.x);
            return true;
        }
        if (m_options.onBegan)
            m_options.onBegan();
        // Touching a switch that is on locks the family's other switches that are on. The event
        // deactivates this one as well, so it is made active again. The touch is recorded only
        // afterwards, or that deactivation would drop it.
        if (m_state && !m_options.eventListenerName.empty()) {
            dispatchFamily(false);
            m_active = true;
        }
        m_trackedTouch = event.id;
        m_start = p;
        m_stateAtBegin = m_state;
        m_changedWhileDragging = false;
        m_ui.stage().setFocus(this, event.id);
        return true;
    case engine::TouchPhase::Moved:
        if (m_trackedTouch != event.id)
            return true;
        if (handOverToList(event))
            return true;
        // The distance counts from where the touch began. Within it, the state flips whenever the
        // finger is on the other half, and the flag stays set even if the finger comes back.
        if (std::abs(p.x - m_start.x) < DragBox && std::abs(p.y - m_start.y) < DragBox) {
            if (m_state && p.x < 0) {
                switchOff();
                m_changedWhileDragging = true;
            } else if (!m_state && p.x >= 0) {
                switchOn();
                m_changedWhileDragging = true;
            }
        }
        return true;
    case engine::TouchPhase::Ended:
    case engine::TouchPhase::Cancelled:
        if (m_trackedTouch == event.id)
            endTracking(p.x);
        return true;
    }
    return true;
}

} // namespace velmora::app
