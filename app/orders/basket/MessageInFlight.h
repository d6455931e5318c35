// SPDX-License-Identifier: MIT
#pragma once

#include <nlohmann/json.hpp>

#include <optional>
#include <string>

namespace velmora::app {

/// A message to the shop whose upload has begun and whose arrival is not known yet: the new order
/// (101), the acceptance of a proposed period (112) or the cancellation (114). It is written into the
/// basket file before the upload starts, in the same replacement as the order record, so that a
/// retry, or the next start after the app died, sends under the same name and order id (storage can
/// then only hold one copy) or first finds out whether the shop's folder already has it.
struct MessageInFlight {
    int code = 0;
    std::string name;    ///< the message's file name in the shop's event folder
    std::string orderId; ///< the order the message is about

    /// The basket file's member that holds it.
    static constexpr const char* FileKey = "message_in_flight";

    nlohmann::ordered_json toJson() const;
    /// Nothing for a value that is not one: a wrong type, an unknown code, an empty or unsafe name.
    static std::optional<MessageInFlight> fromJson(const nlohmann::ordered_json& value);

    bool operator==(const MessageInFlight&) const = default;
};

} // namespace velmora::app
