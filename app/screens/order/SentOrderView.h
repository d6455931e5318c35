// SPDX-License-Identifier: MIT
#pragma once

#include "app/screens/ScreenServices.h"

#include <memory>
#include <string>

namespace velmora::engine {
class Group;
}

namespace velmora::app {

class OrderRows;
class OrderScene;
class TopBar;

/// The sent-order view of the order screen, while an order is with the shop: where it stands by the
/// order status, with the hour period ("19h30"), the ordered products read-only and what the order
/// charges, its delivery surcharge included. When the shop proposes another period (111) it offers to accept
/// it ("acceptPeriodButton") or to refuse it, which cancels the order ("refusePeriodButton"). At 102 and 113
/// its OK ("sentOrderOk") ends the order as dismissing the shop's answer does: the app may have stopped in
/// between. It never polls: the basket module does, and rebuilds the order screen when an answer comes.
///
/// Ids: "sentOrderMessage", the top bar's "topBarTitle" and "backButton", and those of OrderRows.
class SentOrderView {
public:
    SentOrderView(ScreenServices services, OrderScene& scene, int status);
    ~SentOrderView();
    SentOrderView(const SentOrderView&) = delete;
    SentOrderView& operator=(const SentOrderView&) = delete;

    struct Content {
        std::string title;
        std::string message;
        enum class Buttons { none, ok, acceptRefuse } buttons = Buttons::none;
    };
    /// The title, message and buttons of a status, the message ending with the period text.
    static Content contentOf(int status, const std::string& deliveryHour, const UiContext& ui);

private:
    /// Whether a touch on accept or refuse may answer the shop: once per view, while it may leave.
    bool answersOnce();
    void accept();
    void refuse();
    void ok();

    ScreenServices m_services;
    OrderScene& m_scene;
    int m_status;
    bool m_answered = false;
    engine::Group* m_view = nullptr;
    std::unique_ptr<TopBar> m_topBar;
    std::unique_ptr<OrderRows> m_rows;
};

} // namespace velmora::app
