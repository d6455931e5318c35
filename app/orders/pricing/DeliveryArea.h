// SPDX-License-Identifier: MIT
#pragma once

#include <nlohmann/json.hpp>

#include <optional>

namespace velmora::app {

/// What the shop's data/delivery-area.json says:
///   {"minimumOrderPrice": 12, "list": [{"cp": "75001", "extraPrice": 2}, ...]}
struct DeliveryArea {
    nlohmann::ordered_json locations = nlohmann::ordered_json::array(); ///< "list"; empty when not a list
    std::optional<double> minimumOrderPrice; ///< none when the file gives no number
};

/// The delivery area of a decoded delivery-area.json; nothing for a value that is not an object.
std::optional<DeliveryArea> deliveryAreaOf(const nlohmann::ordered_json& file);

namespace pricing {

/// The surcharge for delivering to a place of the area, from its "extraPrice": a number or a text
/// holding one; 0 when it is absent, "", 0 or not a number.
double deliverySurcharge(const nlohmann::ordered_json& extraPrice);

} // namespace pricing

} // namespace velmora::app
