// SPDX-License-Identifier: MIT
#pragma once

#include "httpserver/ListenAddress.h"

#include <filesystem>
#include <optional>
#include <string>

namespace velmora::shop {

/// The "board" section of the configuration the shop's console reads:
///
///     "board": {"listen": "127.0.0.1:8093", "listenByShop": {"1002": "127.0.0.1:8094"},
///               "passwordHash": "pbkdf2-sha256$..."}
///
/// "listen" is where the board serves (loopback unless the counter's network is named, e.g.
/// "192.168.1.20:8093"); "listenByShop" gives another address to the board of a shop by its id, for
/// shops whose boards run on one machine; "passwordHash" is the staff's login, as
/// `velmora-shop board hash-password` makes it from the password. The password itself is never in the
/// file.
struct BoardSettings {
    http::ListenAddress listen{"127.0.0.1", 8093};
    std::string passwordHash;
};

struct BoardSettingsResult {
    std::optional<BoardSettings> settings;
    std::string error;
    bool ok() const { return settings.has_value(); }
};

/// The settings of the board of one shop.
BoardSettingsResult loadBoardSettings(const std::filesystem::path& configPath, const std::string& shopId);

} // namespace velmora::shop
