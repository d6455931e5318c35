// SPDX-License-Identifier: MIT
#pragma once

#include "app/core/Properties.h"
#include "app/screens/ScreenServices.h"

#include <cstddef>
#include <memory>

namespace velmora::engine {
class Group;
class Text;
} // namespace velmora::engine

namespace velmora::app {

class HourPicker;
class OrderRows;
class OrderScene;
class TopBar;

/// The basket view of the order screen: a row per basket entry with its quantity buttons and
/// removal, the total panel (what the order charges: the entries' totals and the delivery surcharge
/// once the customer has accepted it), and the
/// take-away and delivery buttons that lead, through the account screen when there is no account
/// yet, the delivery checks and the hour picker, to the confirmation screen.
///
/// In history mode it shows a past order read-only, with the new-order button that merges it into
/// the customer's own basket. Ids: "takeAwayButton", "deliveryButton", "newOrderButton", the top
/// bar's "backButton" and "infoButton", and those of OrderRows.
class BasketView {
public:
    /// `afterAccount`: the order screen is back from the account screen, where a take-away or
    /// delivery step without an account led.
    BasketView(ScreenServices services, OrderScene& scene, bool afterAccount = false);
    ~BasketView();
    BasketView(const BasketView&) = delete;
    BasketView& operator=(const BasketView&) = delete;

    /// The sum of the entries' totals, without the surcharge: what the delivery minimum is held to.
    double basketTotal() const { return m_total; }
    HourPicker& hourPicker() const { return *m_hourPicker; }
    /// Once the screen is shown: when the account the step asked for now exists, goes on with the
    /// take-away or delivery step the customer had chosen, so they need not choose it again.
    void resumeStepAfterAccount();

private:
    void buildRows();
    void refreshTotal();
    void change(std::size_t position, int delta);
    void remove(std::size_t position);
    void takeAway();
    void delivery();
    void toHourOrConfirmation();
    /// Sets the delivery surcharge in force and shows the total with it.
    void setDeliveryCharge(DeliveryCharge charge);
    void newOrder();
    /// False while a bottom panel moves or the screen is not fully shown.
    bool acts() const;

    ScreenServices m_services;
    OrderScene& m_scene;
    std::string m_stepAfterAccount;
    engine::Group* m_view = nullptr;
    engine::Group* m_rowsView = nullptr;
    engine::Group* m_panelView = nullptr;
    std::unique_ptr<TopBar> m_topBar;
    std::unique_ptr<OrderRows> m_rows;
    std::unique_ptr<HourPicker> m_hourPicker;
    double m_rowsTop = 0;
    double m_rowsBottom = 0;
    double m_panelY = 0;
    double m_total = 0;
};

} // namespace velmora::app
