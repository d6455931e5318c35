// SPDX-License-Identifier: MIT
#include "app/orders/basket/MessageInFlight.h"

#include "app/core/Enumerations.h"

namespace velmora::app {

namespace {

using json = nlohmann::ordered_json;

bool isMessageCode(int code)
{
    return code == eventType::newOrder || code == eventType::otherPeriodAccepted ||
           code == eventType::orderCancelled;
}

// The name becomes a storage key and a mirror path: one plain segment only.
bool isPlainName(const std::string& name)
{
    if (name.empty() || name.size() > 255 || name == "." || name == "..")
        return false;
    for (const char c : name) {
        if (c == '/' || c == '\\' || static_cast<unsigned char>(c) < 0x20 || c == 0x7f)
            return false;
    }
    return true;
}

} // namespace

json MessageInFlight::toJson() const
{
    return {{"code", code}, {"name", name}, {"order_id", orderId}};
}

std::optional<MessageInFlight> MessageInFlight::fromJson(const json& value)
{
    if (!value.is_object())
        return std::nullopt;
    const auto code = value.find("code");
    const auto name = value.find("name");
    const auto orderId = value.find("order_id");
    if (code == value.end() || !code->is_number_integer() || name == value.end() || !name->is_string() ||
        orderId == value.end() || !orderId->is_string())
        return std::nullopt;
    // Every code of a message is small: a larger number is none of them, and must not wrap round to one.
    if (code->is_number_unsigned() ? code->get<std::uint64_t>() > 1000 : code->get<std::int64_t>() < 0)
        return std::nullopt;
    MessageInFlight message{code->get<int>(), name->get<std::string>(), orderId->get<std::string>()};
    if (!isMessageCode(message.code) || !isPlainName(message.name))
        return std::nullopt;
    return message;
}

} // namespace velmora::app
