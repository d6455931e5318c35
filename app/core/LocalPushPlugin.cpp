// SPDX-License-Identifier: MIT
#include "app/core/LocalPushPlugin.h"

namespace velmora::app {

// Keeps push registration, tags and player id in memory and calls the app's handlers directly. An
// ids callback hears an id once the app has registered and an id is known, either on asking or
// when setPlayerId runs later.
LocalPushPlugin::LocalPushPlugin(std::string playerId)
    : m_playerId(std::move(playerId))
{
}

void LocalPushPlugin::init(const std::string& appId, const std::string& senderProjectNumber,
                           NotificationHandler handler)
{
    m_appId = appId;
    m_senderProjectNumber = senderProjectNumber;
    m_handler = std::move(handler);
}

void LocalPushPlugin::registerForPushNotifications(const std::vector<std::string>& notificationTypes)
{
    m_registered = true;
    m_notificationTypes = notificationTypes;
}

void LocalPushPlugin::idsAvailableCallback(IdsCallback callback)
{
    // Stored even if it is answered at once, so that it also hears of later ids.
    m_idsCallbacks.push_back(callback);
    if (m_registered && !m_playerId.empty())
        callback(m_playerId, {});
}

void LocalPushPlugin::sendTag(const std::string& key, const std::string& value)
{
    // The map holds the latest value per key, while the list keeps the history, which deleteTag
    // leaves alone.
    m_tags[key] = value;
    m_sentTags.emplace_back(key, value);
}

bool LocalPushPlugin::deliverNotification(const std::string& message,
                                          const std::optional<nlohmann::ordered_json>& data, bool isActive)
{
    // Calling an empty std::function would throw.
    if (!m_handler)
        return false;
    m_handler(message, data, isActive);
    return true;
}

void LocalPushPlugin::setPlayerId(const std::string& playerId)
{
    // Stored before the registration check, so an id that arrives early is still there for
    // callbacks added after registering.
    m_playerId = playerId;
    if (!m_registered)
        return;
    // A callback may ask for the ids again; iterate over a copy.
    const auto callbacks = m_idsCallbacks;
    for (const auto& callback : callbacks)
        callback(m_playerId, {});
}

} // namespace velmora::app
