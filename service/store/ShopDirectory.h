// SPDX-License-Identifier: MIT
#pragma once

#include <nlohmann/json.hpp>

#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace velmora::service {

class Database;

/// A shop as the service knows it: the code customers type and the description answered to a device
/// that verifies the code. The description holds at least "id" (a text or a whole number), "label",
/// "home_msg" (language code to welcome text) and "global_event_folder"; other members travel as they are.
struct ShopRecord {
    std::string code;
    nlohmann::ordered_json description;

    /// The shop's id as text: the form a device stores and later sends in place of the code.
    std::string id() const;
};

/// A shop record that cannot be stored: invalid, or clashing with another shop.
class ShopError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// The shops of the service's database. Codes are kept in lower case; a verification matches a code
/// in any letter case, or a shop id. No code or id may equal another shop's code or id, so that every
/// verification names at most one shop.
class ShopDirectory {
public:
    explicit ShopDirectory(Database& db);

    /// Why a record cannot be stored, or an empty text when it can.
    static std::string problemWith(const ShopRecord& shop);

    /// Adds a shop, or replaces the one with the same code when replace is set; throws ShopError.
    /// Returns true when a shop was replaced.
    bool add(ShopRecord shop, bool replace);
    /// The shop whose code (in any letter case) or id is this text.
    std::optional<ShopRecord> findByKeyCode(std::string_view keyCode);
    /// All shops, by code.
    std::vector<ShopRecord> list();
    /// Removes the shop with this code (in any letter case); false when there is none.
    bool remove(std::string_view code);

private:
    Database& m_db;
};

} // namespace velmora::service
