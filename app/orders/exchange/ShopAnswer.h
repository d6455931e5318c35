// SPDX-License-Identifier: MIT
#pragma once

#include <nlohmann/json.hpp>

#include <optional>

namespace velmora::app {

/// A shop's answer to an order, as its file in the answer folder holds it:
///
///   {"event_type": 102, "sender_id": "...", "adressee_id": "...",
///    "data": {"hour_period": "19:30 - 19:45", "order_id": "..."}}
struct ShopAnswer {
    int code = 0; ///< the answer's event type
    /// The period the shop gives the order, when the data holds one; taken as it stands.
    std::optional<nlohmann::ordered_json> hourPeriod;
    /// The order's id the shop gives with a period; never taken without one.
    std::optional<nlohmann::ordered_json> orderId;
};

/// The answer a file holds, or nothing when it cannot be acted on: the file is not an object, or its
/// "event_type" is not an integer within the range of the app's event codes (a huge number must not
/// wrap round to a code it does not say). A "data" that is not an object gives no period.
std::optional<ShopAnswer> shopAnswerOf(const nlohmann::ordered_json& file);

} // namespace velmora::app
