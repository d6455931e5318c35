// SPDX-License-Identifier: MIT
#pragma once

#include "app/screens/AppScreen.h"
#include "engine/runtime/EventBus.h"

#include <nlohmann/json.hpp>

#include <memory>
#include <vector>

namespace velmora::engine {
class Text;
}

namespace velmora::app {

class HourPicker;
class SimpleButton;
class TopBar;

/// `confirmOrderScene`: the last look before the order leaves: the customer's name, address and
/// contact data and the chosen hour period, each with a link to change it (the account screen, the
/// screen's own hour picker), and the order button. The button checks the period once more against
/// the shop's hour file; then a "business" shop's order is sent at once and the home page comes,
/// any other shop's goes on to the pay-for-order screen, unsent. In delivery mode, an address outside
/// the delivery area leaves the button dimmed and inactive.
///
/// Below them, the order itself: one line per entry ("2 x Pizza Regina" and its total), the delivery
/// surcharge when there is one, and the amount to pay. All but the top bar and the order button
/// scroll when they do not fit between the two.
///
/// Built anew at each visit; when shown it removes the screen it came from. Ids: "orderButton",
/// "editAddressLink", "editHourLink", "confirmAddressTitle", "confirmAddressLine1".."5",
/// "confirmHourTitle", "confirmHourText", "confirmLinesTitle", "confirmLine1".., "confirmLineTotal1"..,
/// "confirmSurcharge", "confirmTotal", "confirmScroll", the top bar's "backButton".
class ConfirmOrderScene : public AppScreen {
public:
    static constexpr const char* Name = "confirmOrderScene";
    static constexpr double InactiveAlpha = 0.4;

    explicit ConfirmOrderScene(ScreenServices services);
    ~ConfirmOrderScene() override;

    HourPicker& hourPicker() const { return *m_hourPicker; }
    bool orderButtonActive() const { return m_orderActive; }

protected:
    void onCreate(const engine::Record& params) override;

private:
    void confirm();
    void hoursRead(const nlohmann::ordered_json& hours);
    void send();
    bool acts() const;

    std::unique_ptr<TopBar> m_topBar;
    std::unique_ptr<HourPicker> m_hourPicker;
    engine::Text* m_hourText = nullptr;
    SimpleButton* m_orderButton = nullptr;
    bool m_orderActive = true;
    std::vector<engine::Subscription> m_listeners;
};

} // namespace velmora::app
