// SPDX-License-Identifier: MIT
#pragma once

#include <nlohmann/json.hpp>

#include <optional>
#include <string>

namespace velmora::service {

class Database;

/// The customers' accounts, one record per account id and device. Devices form account ids from the
/// customer's name and postal code, so two customers often ask for the same one; the book gives each
/// device an id that no other device holds, and an id once given stays with its device.
class AccountBook {
public:
    struct Saved {
        std::string accountId; ///< the id the record is kept under
        bool created = false;  ///< true for a new account, false when it replaced the one saved before
    };

    explicit AccountBook(Database& db);

    /// Stores the record under the first of `requestedId` and its suffixed forms ("dupont75",
    /// "dupont75-2", ...) that this device holds or that no device holds yet. The stored record's
    /// "account_id" is the id kept.
    Saved save(const std::string& requestedId, const std::string& deviceId, nlohmann::ordered_json record);
    /// Whether this device has a record under the id.
    bool holds(const std::string& accountId, const std::string& deviceId);
    std::optional<nlohmann::ordered_json> find(const std::string& accountId, const std::string& deviceId);

private:
    Database& m_db;
};

} // namespace velmora::service
