// SPDX-License-Identifier: MIT
#pragma once

#include <nlohmann/json.hpp>

#include <optional>
#include <string>

namespace velmora::app {

/// A shop's answer to an order, as its file in the answer folder holds it:
///
///   {"event_type": 102, "sender_id": "...", "adressee_id": "...",
///    "data": {"hour_period": "19:30 - 19:45", "order_id": "..."}}
struct ShopAnswer {
    int code = 0;                          ///< the answer's event type
    std::optional<std::string> hourPeriod; ///< the period the shop gives the order, when it gives one
    std::optional<std::string> orderId;    ///< the order the answer is about, when it says
};

/// The answer a file holds, or nothing when it cannot be acted on, with the reason in `problem`: the
/// file is not an object; its "event_type" is not an integer within the range of the app's event
/// codes (a huge number must not wrap round to a code it does not say); its "hour_period" is not a
/// period ("19:30" or "19:30 - 19:45"); its "order_id" is not a text. A "data" that is not an object
/// gives neither period nor order id.
std::optional<ShopAnswer> shopAnswerOf(const nlohmann::ordered_json& file, std::string* problem = nullptr);

/// Whether a text is an hour period as the shop gives one: "H:MM" or "HH:MM", alone or followed by
/// " - " and a second time.
bool isHourPeriodText(std::string_view text);

} // namespace velmora::app
