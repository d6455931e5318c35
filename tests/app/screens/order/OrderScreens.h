// SPDX-License-Identifier: MIT
#pragma once

#include "app/orders/OrdersContext.h"
#include "tests/app/screens/home/ShopScreens.h"

#include <nlohmann/json.hpp>

#include <string>

namespace velmora::test {

/// The demo shop's home page on 7 March 2024 (a Thursday) at a moment the test sets, with the
/// account, payment and history screens standing in, so the order screens are reached and left
/// by touch.
class OrderScreens : public ShopScreens {
protected:
    using json = nlohmann::ordered_json;

    void SetUp() override;

    app::OrdersContext& orders() { return app().orders(); }
    app::BasketHandler& handler() { return orders().basketHandler(); }
    app::Properties& properties();
    void setClock(int hour, int minute);
    /// An account of "dupont75" living at that postal code, as if loaded.
    void withAccount(const std::string& postalCode);
    /// Hands an entry to the basket as a catalog screen does.
    void addLine(const std::string& productId, double price, int qty, json extra = json::object());
    void setStatus(int code);
    int status();
    /// Goes to a screen as a navigation does, and lets its slide end.
    void open(const std::string& scene, engine::Record params = {});
    void slide() { advance(app::Properties::slideScreenTime + 40); }
    /// The local basket file as it stands.
    json basketFile();
    /// The error dialog's message while it is shown, else "".
    std::string errorShown();
    bool hourPickerShown();
    /// Lets the message popup on screen live out its time; false if anything covered it meanwhile
    /// (the activity cover over everything, or no popup at all).
    bool popupStaysInSight();
    /// The delivery area file the delivery step reads.
    void writeDeliveryArea(const json& area);
};

} // namespace velmora::test
