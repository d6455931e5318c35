// SPDX-License-Identifier: MIT
#pragma once

#include <nlohmann/json.hpp>

#include <optional>
#include <string>

namespace velmora::service {

class Database;

/// The customers' accounts. An account is kept per account id and device: the id is formed on the
/// device from the customer's name and postal code, so two customers may share it, and a save from one
/// device must never replace what another device saved.
class AccountBook {
public:
    explicit AccountBook(Database& db);

    /// Stores the record of this account id and device; true when it is new, false when it replaced
    /// the one saved before.
    bool save(const std::string& accountId, const std::string& deviceId,
              const nlohmann::ordered_json& record);
    std::optional<nlohmann::ordered_json> find(const std::string& accountId, const std::string& deviceId);

private:
    Database& m_db;
};

} // namespace velmora::service
