// SPDX-License-Identifier: MIT
#include "app/orders/exchange/ShopAnswer.h"

#include <cstdint>
#include <limits>

namespace velmora::app {

// Turns a decoded answer file into a code with an optional period and order id: without a usable
// code nothing is returned, while a gap in the data only leaves the optional fields unset.
std::optional<ShopAnswer> shopAnswerOf(const nlohmann::ordered_json& file)
{
    if (!file.is_object())
        return std::nullopt;
    const auto type = file.find("event_type");
    if (type == file.end() || !type->is_number_integer())
        return std::nullopt;
    ShopAnswer answer;
    // The number may be beyond what an int holds: such a code is no code of the app's.
    if (type->is_number_unsigned()) {
        // The comparison runs in 64 bits before narrowing: 4294967398 is 2^32 + 102 and could
        // otherwise become code 102.
        const auto code = type->get<std::uint64_t>();
        if (code > static_cast<std::uint64_t>(std::numeric_limits<int>::max()))
            return std::nullopt;
        answer.code = static_cast<int>(code);
    } else {
        const auto code = type->get<std::int64_t>();
        if (code < std::numeric_limits<int>::min() || code > std::numeric_limits<int>::max())
            return std::nullopt;
        answer.code = static_cast<int>(code);
    }
    const auto data = file.find("data");
    if (data == file.end() || !data->is_object())
        return answer;
    // Only the key is looked for, so a null period still counts as given.
    const auto period = data->find("hour_period");
    if (period == data->end())
        return answer;
    answer.hourPeriod = *period;
    if (const auto orderId = data->find("order_id"); orderId != data->end())
        answer.orderId = *orderId;
    return answer;
}

} // namespace velmora::app
