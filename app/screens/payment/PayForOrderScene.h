// SPDX-License-Identifier: MIT
#pragma once

#include "app/screens/AppScreen.h"

#include <memory>

namespace velmora::app {

class OrderRows;

/// `payForOrder`: the last look at the order before card payment. It lists the basket as it was when
/// the screen was built, read-only, with the total to pay (the surcharge included), and leads on to
/// the card payment screen or back to order confirmation. It changes nothing in the basket or the
/// order. Once shown it removes the screen it came from; the card payment screen removes it.
class PayForOrderScene : public AppScreen {
public:
    static constexpr const char* Name = "payForOrder";
    static constexpr double PayButtonSize = 90;

    explicit PayForOrderScene(ScreenServices services);
    ~PayForOrderScene() override;

    double totalToPay() const { return m_total; }

protected:
    void onCreate(const engine::Record& params) override;

private:
    void pay();

    double m_total = 0;
    std::unique_ptr<OrderRows> m_rows;
};

} // namespace velmora::app
