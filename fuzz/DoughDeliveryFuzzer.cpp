// SPDX-License-Identifier: MIT
// The shop's dough and delivery area files (data/dough-info.json, data/delivery-area.json) as a
// download leaves them; one input is read as either, and its list matched against a postal code.
#include "app/orders/account/MyAccountData.h"
#include "app/orders/exchange/ShopOrderData.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace velmora;
    const engine::io::JsonParse file =
        engine::io::parseJson(std::string_view(reinterpret_cast<const char*>(data), size));
    if (!file.ok())
        return 0;
    const std::vector<app::PizzaDough> doughs = app::pizzaDoughsOf(file.value, "fr");
    if (doughs.size() != (file.value.is_object() ? file.value.size() : 0))
        std::abort();
    if (const std::optional<app::DeliveryArea> area = app::deliveryAreaOf(file.value)) {
        if (!area->locations.is_array())
            std::abort();
        for (const char* postalCode : {"75001", "", "2a004"}) {
            const app::DeliveryAreaMatch match = app::deliveryAreaMatch(area->locations, postalCode);
            if (!match.inArea && !match.extraPrice.is_null())
                std::abort();
        }
    }
    return 0;
}
