// SPDX-License-Identifier: MIT
#pragma once

#include <nlohmann/json.hpp>

#include <cstdint>
#include <optional>
#include <string>

namespace velmora::service {

class Database;

/// The customers' accounts, one record per account id and device. Devices form account ids from the
/// customer's name and postal code, so two customers often ask for the same one; the book gives each
/// device an id that no other device holds, and an id once given stays with its device.
class AccountBook {
public:
    /// What proves the device owns the record a save replaces, and the hash to keep for a record that
    /// gets its first secret.
    struct Credential {
        std::string presentedHash; ///< the hash of the secret the request carries; empty for none
        std::string newHash;       ///< the hash of a fresh secret, kept for a new or a claimed record
    };
    struct Saved {
        std::string accountId; ///< the id the record is kept under
        bool created = false;  ///< true for a new account, false when it replaced the one saved before
        bool refused = false;  ///< the record has a secret the request did not prove: nothing changed
        bool issued = false;   ///< the record now has the fresh secret, to hand to the device
    };

    explicit AccountBook(Database& db);

    /// Stores the record under the first of `requestedId` and its suffixed forms ("dupont75",
    /// "dupont75-2", ...) that this device holds or that no device holds yet. The stored record's
    /// "account_id" is the id kept. Replacing a record needs its secret; a record without one (saved
    /// before secrets) is claimed by its device once, and gets the fresh secret, as a new one does.
    Saved save(const std::string& requestedId, const std::string& deviceId, nlohmann::ordered_json record,
               const Credential& credential);
    /// Forgets the secret of an account's records: their device claims them again at its next save,
    /// with a fresh secret. False when no record has the id.
    bool revokeSecret(const std::string& accountId);
    /// Whether the device's record under the id has a secret and the hash is its secret's.
    bool proves(const std::string& accountId, const std::string& deviceId, const std::string& presentedHash);
    /// Counts a notification of the account at `now` (seconds), unless it had `most` already within
    /// the `windowSeconds` before: then false, and nothing is counted.
    bool countNotification(const std::string& accountId, std::int64_t now, int most,
                           std::int64_t windowSeconds);
    /// Notes that the account was signed an order message for the shop at `now` (seconds).
    void noteOrderMessage(const std::string& accountId, const std::string& shopId, std::int64_t now);
    /// Whether the account was signed an order message for the shop since `since` (seconds).
    bool hasOrderedFrom(const std::string& accountId, const std::string& shopId, std::int64_t since);
    /// Whether this device has a record under the id.
    bool holds(const std::string& accountId, const std::string& deviceId);
    std::optional<nlohmann::ordered_json> find(const std::string& accountId, const std::string& deviceId);

private:
    Database& m_db;
};

} // namespace velmora::service
