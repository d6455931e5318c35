// SPDX-License-Identifier: MIT
#pragma once

#include "app/core/Events.h"
#include "engine/runtime/EventBus.h"
#include "engine/runtime/Record.h"

#include <nlohmann/json.hpp>

#include <functional>
#include <optional>
#include <string>
#include <utility>

namespace velmora::engine {
class DisplayObject;
} // namespace velmora::engine

// The fields each application event carries, one struct per event that carries any. The record on the
// bus stays what listeners elsewhere (the shop's side, older builds) read; these structs are the only
// way the app writes and reads it. fromRecord() refuses a record of the wrong shape (a required field
// missing, a field of another type) and logs the refusal: a listener never runs on guessed values.
namespace velmora::app::events {

/// "networkStatusChanged": the connectivity probe's news.
struct NetworkStatusChanged {
    static constexpr const char* eventName = networkStatusChanged;
    bool status = false;

    engine::Record toRecord() const;
    static std::optional<NetworkStatusChanged> fromRecord(const engine::Record& record);
};

/// "eventTypeShowWaitingDialog": `header` is a text key; without it the dialog shows its default.
struct ShowWaitingDialog {
    static constexpr const char* eventName = showWaitingDialog;
    std::optional<std::string> header;

    engine::Record toRecord() const;
    static std::optional<ShowWaitingDialog> fromRecord(const engine::Record& record);
};

/// "eventTypeOpenMenu" and "eventTypeCloseMenu": `overlay` is the home page's overlay, alive for the
/// whole (synchronous) dispatch.
template <const char* const& Name> struct MenuOverlayEvent {
    static constexpr const char* eventName = Name;
    engine::DisplayObject* overlay = nullptr;

    engine::Record toRecord() const;
    static std::optional<MenuOverlayEvent> fromRecord(const engine::Record& record);
};
using OpenMenu = MenuOverlayEvent<openMenu>;
using CloseMenu = MenuOverlayEvent<closeMenu>;

/// "eventTypeOnRowInMenuClicked": the side-menu row that was touched.
struct OnRowInMenuClicked {
    static constexpr const char* eventName = onRowInMenuClicked;
    int index = 0;

    engine::Record toRecord() const;
    static std::optional<OnRowInMenuClicked> fromRecord(const engine::Record& record);
};

/// "eventTypeOnUpdateBasket": one basket entry from a catalog screen. `basket` is the entry as the
/// basket file stores it (a JSON object), `state` an `orderState` member; `menu` travels only when
/// true, and then the entry is always added, never replacing one.
struct OnUpdateBasket {
    static constexpr const char* eventName = onUpdateBasket;
    nlohmann::ordered_json basket = nlohmann::ordered_json::object();
    std::string state;
    bool menu = false;

    engine::Record toRecord() const;
    static std::optional<OnUpdateBasket> fromRecord(const engine::Record& record);
};

/// The `properties` of a screen change: the transition, its duration and the screen's parameters,
/// under the names the scene manager's options use ("effect", "time", "params").
struct SceneChangeProperties {
    std::string effect;
    double time = 0;
    engine::Record params;
};

/// "eventTypeOrderChangeScene": without `sceneName` the order screen goes back to the previous screen.
struct OrderChangeScene {
    static constexpr const char* eventName = orderChangeScene;
    std::optional<std::string> sceneName;
    SceneChangeProperties properties;

    engine::Record toRecord() const;
    static std::optional<OrderChangeScene> fromRecord(const engine::Record& record);
};

/// "eventTypeConfirmOrderChangeScene": the confirmation and payment screens' own navigation.
struct ConfirmOrderChangeScene {
    static constexpr const char* eventName = confirmOrderChangeScene;
    std::string sceneName;
    SceneChangeProperties properties;

    engine::Record toRecord() const;
    static std::optional<ConfirmOrderChangeScene> fromRecord(const engine::Record& record);
};

/// "eventTypeActivateSlideButton", and every slide-switch family event of that shape: `dissable` true
/// frees the switches, false locks those that are on.
struct ActivateSlideButton {
    static constexpr const char* eventName = activateSlideButton;
    bool dissable = false;

    engine::Record toRecord() const;
    static std::optional<ActivateSlideButton> fromRecord(const engine::Record& record);
};

/// "eventShowProgressPopup": opens a progress popup of `steps` steps.
struct ShowProgressPopup {
    static constexpr const char* eventName = showProgressPopup;
    std::string title;
    int steps = 1;

    engine::Record toRecord() const;
    static std::optional<ShowProgressPopup> fromRecord(const engine::Record& record);
};

/// "eventProgressPopupStepUp": every field optional; `manual` travels only when true.
struct ProgressPopupStepUp {
    static constexpr const char* eventName = progressPopupStepUp;
    std::optional<int> currentStep;
    std::optional<int> steps;
    bool manual = false;

    engine::Record toRecord() const;
    static std::optional<ProgressPopupStepUp> fromRecord(const engine::Record& record);
};

/// "eventProgressPopupProgressUp": `progress` from 0 to 1, reached in `time` ms (the bar's own
/// duration when absent).
struct ProgressPopupProgressUp {
    static constexpr const char* eventName = progressPopupProgressUp;
    double progress = 0;
    std::optional<double> time;

    engine::Record toRecord() const;
    static std::optional<ProgressPopupProgressUp> fromRecord(const engine::Record& record);
};

/// "eventShowLoadingPopup": announced around listings and uploads; nobody shows anything for it.
struct ShowLoadingPopup {
    static constexpr const char* eventName = showLoadingPopup;
    std::string title = "loading";

    engine::Record toRecord() const;
    static std::optional<ShowLoadingPopup> fromRecord(const engine::Record& record);
};

/// Dispatches a payload under its own event name.
template <typename Payload> void dispatch(engine::EventBus& bus, const Payload& payload)
{
    bus.dispatch(Payload::eventName, payload.toRecord());
}

/// Listens to a payload's event (or to `name`, an event of the same shape): the handler runs with
/// the payload read from the record, and not at all when the record is refused.
template <typename Payload>
engine::Subscription listen(engine::EventBus& bus, std::string name,
                            std::function<void(const Payload&)> handler)
{
    return engine::Subscription(
        bus, std::move(name), [handler = std::move(handler)](const engine::Event& event) {
            if (const std::optional<Payload> payload = Payload::fromRecord(event.fields))
                handler(*payload);
        });
}

template <typename Payload>
engine::Subscription listen(engine::EventBus& bus, std::function<void(const Payload&)> handler)
{
    return listen<Payload>(bus, Payload::eventName, std::move(handler));
}

} // namespace velmora::app::events
