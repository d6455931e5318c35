// SPDX-License-Identifier: MIT
#pragma once

#include "app/screens/AppScreen.h"
#include "app/screens/order/OrderViewMode.h"
#include "engine/runtime/EventBus.h"

#include <memory>
#include <optional>
#include <string>

namespace velmora::app {

class BasketView;
class SentOrderView;

/// `orderScene`: the basket view while no order is open (status 0 or 114), else the sent-order view.
/// Its views change screens through "eventTypeOrderChangeScene", on which the scene acts only while
/// it is fully shown, once per appearance. When shown it removes the screen it came from.
///
/// Registered a second time as `orderSceneHistory`, the history's order screen, which always shows
/// the basket view in history mode.
class OrderScene : public AppScreen {
public:
    static constexpr const char* Name = "orderScene";
    static constexpr const char* HistoryName = "orderSceneHistory";

    OrderScene(ScreenServices services, bool historyScreen = false);
    ~OrderScene() override;

    BasketView* basketView() const { return m_basketView.get(); }
    SentOrderView* sentOrderView() const { return m_sentOrderView.get(); }
    const OrderViewMode& viewMode() const { return m_mode; }

    /// Asks for a change of screen as the views' buttons do; no scene name means the previous screen.
    void changeScene(std::optional<std::string> sceneName, const char* effect, engine::Record params = {});
    /// Where back leads: the home page without a view mode, the history list from a past order, else
    /// the screen the order screen came from, with the view mode as its parameters.
    void goBack();
    /// Goes to a screen now, once per appearance (the return home after the last removal, the
    /// new-order step).
    void goTo(const std::string& sceneName, const char* effect, engine::Record params = {});
    ScreenGate& gate() { return m_gate; }

protected:
    void onCreate(const engine::Record& params) override;
    void onShown(const engine::Record& params) override;

private:
    bool m_historyScreen;
    OrderViewMode m_mode;
    std::string m_cameFrom;
    std::unique_ptr<BasketView> m_basketView;
    std::unique_ptr<SentOrderView> m_sentOrderView;
    engine::Subscription m_onChangeScene;
};

} // namespace velmora::app
