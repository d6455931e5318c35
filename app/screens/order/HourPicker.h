// SPDX-License-Identifier: MIT
#pragma once

#include "app/screens/ScreenServices.h"

#include <nlohmann/json.hpp>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace velmora::engine {
class DisplayObject;
class Group;
class PickerWheel;
class Scene;
} // namespace velmora::engine

namespace velmora::app {

class BottomSheet;

/// `fillHourView`: the hour picker, a panel that slides up from the bottom over a darkened overlay,
/// with cancel and confirm in its toolbar and one wheel of the periods the shop still opens today
/// (from its hour file, through `orderHours`). It belongs to the screen that builds it.
///
/// A confirmed choice becomes the order's `data.delivery_hour` (saved) and the account's `time`
/// (with "h" for ":"); then the continuation runs, or, without one and with an order mode chosen,
/// the order screen is asked to go to the confirmation screen. From the start of showing to the end
/// of hiding `blockScreen` is set.
///
/// Ids: "hourPicker", "hourOverlay", "hourCancel", "hourConfirm", "hourWheel".
class HourPicker {
public:
    using json = nlohmann::ordered_json;

    HourPicker(ScreenServices services, const engine::Scene& owner, engine::Group& parent,
               std::function<void()> continuation = {});
    ~HourPicker();
    HourPicker(const HourPicker&) = delete;
    HourPicker& operator=(const HourPicker&) = delete;

    /// Reads the hour file, then shows the periods offered now, or tells why there are none.
    void showHour();
    void hideHour();
    /// Replaces the wheel by one of these periods; with none, "cantTakeOrders", and the picker hides.
    void createPickerWheel(const std::vector<std::string>& periods);

    bool isShown() const;
    engine::PickerWheel* wheel() const { return m_wheel; }

private:
    void hoursRead(const json& hours);
    void closedToday(const std::string& textKey);
    void slideIn();
    void confirm();
    std::string chosenPeriod() const;

    ScreenServices m_services;
    const engine::Scene& m_owner;
    std::function<void()> m_continuation;
    std::unique_ptr<BottomSheet> m_sheet;
    engine::PickerWheel* m_wheel = nullptr;
};

} // namespace velmora::app
