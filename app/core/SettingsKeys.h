// SPDX-License-Identifier: MIT
#pragma once

// The keys of the settings store: no other key is ever written.

namespace velmora::app::settingsKeys {

inline constexpr const char* currentPizzaKeyCode = "CURRENT_PIZZA_KEY_CODE";
inline constexpr const char* isPizzaDataSet = "IS_PIZZA_DATA_SET";
inline constexpr const char* dataVersion = "DATA_VERSION";
inline constexpr const char* imagesVersion = "IMAGES_VERSION";
inline constexpr const char* isAppDataSynchronized = "IS_APP_DATA_SYNCHRONIZED";
inline constexpr const char* isAppImagesSynchronized = "IS_APP_IMAGES_SYNCHRONIZED";
inline constexpr const char* orderStatus = "ORDER_STATUS";
inline constexpr const char* accountId = "ACCOUNT_ID";
/// The secret the web service handed out with the account, which every later save must carry.
inline constexpr const char* accountSecret = "ACCOUNT_SECRET";
inline constexpr const char* playerId = "PLAYER_ID";
inline constexpr const char* pushTokenId = "PUSH_TOKEN_ID";

/// The value that marks an empty account id or push token.
inline constexpr const char* emptyValue = "#empty#";

} // namespace velmora::app::settingsKeys
