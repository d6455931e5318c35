// SPDX-License-Identifier: MIT
#pragma once

#include "app/core/EventPayloads.h"
#include "engine/display/Group.h"
#include "engine/runtime/EventBus.h"
#include "engine/runtime/Transitions.h"

#include <functional>
#include <optional>
#include <string>

namespace velmora::engine {
class Runtime;
}

namespace velmora::app {

class UiContext;

/// `slideButton`: a two-state slide switch (ON / OFF). The switch is the group of its pictures,
/// bottom to top: the OFF background, the ON background (transparent while OFF) and the knob.
///
/// A tap on either half toggles it; a drag that crosses the centre switches it as the finger goes,
/// while the finger stays within 50 units of where it began. Switches of one dialog form a family
/// through one application event (`eventListenerName`): its field `dissable` true frees every switch
/// of the family, false locks the ones that are ON.
class SlideButton : public engine::Group {
public:
    struct Options {
        /// "dark" selects the dark set of pictures.
        std::string type;
        /// Called with the new state after an animated change.
        std::function<void(bool)> callback;
        /// Called when a touch begins on the active switch.
        std::function<void()> onBegan;
        /// Called when a touch ends that changes nothing (a drag that left the box and ended on the
        /// other half), so that an owner that reacted to onBegan can settle again.
        std::function<void()> onUnchanged;
        /// The family event, listened to with dissableButton() from creation on.
        std::string eventListenerName;
    };

    static constexpr double SwitchTime = 300;
    static constexpr double DragBox = 50;

    SlideButton(UiContext& ui, Options options);
    ~SlideButton() override;

    std::string kind() const override { return "switch"; }

    /// With `immediate` the knob and background jump, and neither the family event nor the callback
    /// follows; otherwise both follow the 300 ms slide, even when the state did not change.
    void switchOn(bool immediate = false);
    void switchOff(bool immediate = false);
    /// The animated change to the other state.
    void toggle();
    bool getState() const { return m_state; }
    void setState(bool state, bool immediate = false);

    void activate() { m_active = true; }
    /// Ignores touches from now on; a touch being followed is dropped.
    void deactivate();
    bool isActive() const { return m_active; }

    /// The family handler.
    void dissableButton(const events::ActivateSlideButton& event);

private:
    bool handleTouch(const engine::TouchEvent& event);
    void setTo(bool state, bool immediate);
    void endTracking(double x);
    /// Gives the touch to the enclosing list when it has become a drag of that list.
    bool handOverToList(const engine::TouchEvent& event);
    void dispatchFamily(bool dissable);
    double knobX(bool on) const;

    UiContext& m_ui;
    // The engine's clock outlives every display object; the context may not.
    engine::Runtime& m_runtime;
    Options m_options;
    engine::DisplayObject* m_offBackground = nullptr;
    engine::DisplayObject* m_onBackground = nullptr;
    engine::DisplayObject* m_knob = nullptr;
    bool m_state = false;
    bool m_active = true;
    std::optional<int> m_trackedTouch;
    engine::Point m_start;
    bool m_stateAtBegin = false;
    bool m_changedWhileDragging = false;
    engine::TransitionId m_knobSlide = 0;
    engine::TransitionId m_fade = 0;
    engine::Subscription m_family;
};

} // namespace velmora::app
