// SPDX-License-Identifier: MIT
#pragma once

#include <nlohmann/json.hpp>

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace velmora::app {

/// The device side of the push service: registration, the device's ids and its tags, and the
/// notifications that arrive.
class PushPlugin {
public:
    /// Message text, the notification's additional data (when it has any), whether the app is active.
    using NotificationHandler = std::function<void(
        const std::string& message, const std::optional<nlohmann::ordered_json>& data, bool isActive)>;
    /// The device's player id and push token (empty when unknown).
    using IdsCallback = std::function<void(const std::string& playerId, const std::string& pushToken)>;

    virtual ~PushPlugin() = default;

    virtual void setAutoRegistration(bool enabled) = 0;
    virtual void init(const std::string& appId, const std::string& senderProjectNumber,
                      NotificationHandler handler) = 0;
    /// Registers the device; `notificationTypes` are the kinds of notification the app asks the user
    /// to allow, on platforms that ask (empty elsewhere).
    virtual void registerForPushNotifications(const std::vector<std::string>& notificationTypes) = 0;
    /// Asks for the device's ids; the callback runs whenever the plugin learns them (again).
    virtual void idsAvailableCallback(IdsCallback callback) = 0;
    virtual void sendTag(const std::string& key, const std::string& value) = 0;
    virtual void deleteTag(const std::string& key) = 0;
};

} // namespace velmora::app
