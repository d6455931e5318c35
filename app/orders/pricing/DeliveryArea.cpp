// SPDX-License-Identifier: MIT
#include "app/orders/pricing/DeliveryArea.h"

#include <cmath>
#include <cstdlib>
#include <string>

namespace velmora::app {

std::optional<DeliveryArea> deliveryAreaOf(const nlohmann::ordered_json& file)
{
    using json = nlohmann::ordered_json;
    if (!file.is_object())
        return std::nullopt;
    DeliveryArea area;
    const json list = file.value("list", json::array());
    if (list.is_array())
        area.locations = list;
    const json minimum = file.value("minimumOrderPrice", json());
    if (minimum.is_number())
        area.minimumOrderPrice = minimum.get<double>();
    return area;
}

double pricing::deliverySurcharge(const nlohmann::ordered_json& extraPrice)
{
    double value = 0;
    if (extraPrice.is_number()) {
        value = extraPrice.get<double>();
    } else if (extraPrice.is_string()) {
        const std::string text = extraPrice.get<std::string>();
        char* end = nullptr;
        value = std::strtod(text.c_str(), &end);
        if (text.empty() || end != text.c_str() + text.size())
            value = 0;
    }
    return std::isfinite(value) ? value : 0;
}

} // namespace velmora::app
