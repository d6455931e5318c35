// SPDX-License-Identifier: MIT
#pragma once

#include "app/core/PushPlugin.h"

#include <map>
#include <vector>

namespace velmora::app {

/// The push plugin of the desktop build: it records what the app asks of it and delivers the
/// notifications it is told to, as the phone's plugin would.
class LocalPushPlugin : public PushPlugin {
public:
    explicit LocalPushPlugin(std::string playerId = {});

    void setAutoRegistration(bool enabled) override { m_autoRegistration = enabled; }
    void init(const std::string& appId, const std::string& senderProjectNumber,
              NotificationHandler handler) override;
    void registerForPushNotifications(const std::vector<std::string>& notificationTypes) override;
    void idsAvailableCallback(IdsCallback callback) override;
    void sendTag(const std::string& key, const std::string& value) override;
    void deleteTag(const std::string& key) override { m_tags.erase(key); }

    /// A notification arriving; false when the app has not initialised the plugin yet.
    bool deliverNotification(const std::string& message, const std::optional<nlohmann::ordered_json>& data,
                             bool isActive = true);
    /// The service assigned the device a (new) player id: every ids callback hears of it.
    void setPlayerId(const std::string& playerId);

    bool autoRegistration() const { return m_autoRegistration; }
    bool isInitialised() const { return static_cast<bool>(m_handler); }
    bool isRegistered() const { return m_registered; }
    const std::vector<std::string>& notificationTypes() const { return m_notificationTypes; }
    const std::string& appId() const { return m_appId; }
    const std::string& senderProjectNumber() const { return m_senderProjectNumber; }
    const std::string& playerId() const { return m_playerId; }
    const std::map<std::string, std::string>& tags() const { return m_tags; }
    /// Every tag sent, in order (the same key may come several times).
    const std::vector<std::pair<std::string, std::string>>& sentTags() const { return m_sentTags; }

private:
    bool m_autoRegistration = true;
    bool m_registered = false;
    std::vector<std::string> m_notificationTypes;
    std::string m_appId;
    std::string m_senderProjectNumber;
    std::string m_playerId;
    NotificationHandler m_handler;
    std::vector<IdsCallback> m_idsCallbacks;
    std::map<std::string, std::string> m_tags;
    std::vector<std::pair<std::string, std::string>> m_sentTags;
};

} // namespace velmora::app
