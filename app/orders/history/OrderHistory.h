// SPDX-License-Identifier: MIT
#pragma once

#include "app/content/cloud/CloudCache.h"
#include "app/orders/basket/BasketHandler.h"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <optional>
#include <string>

namespace velmora::app {

/// The shop's history of confirmed orders: velmora/v1.0/pizza-shops/<shop>/order/history-basket.json,
/// {"list": [order record, ...]} oldest first, compact, with a copy on cloud storage under the same key.
///
/// The file is replaced whole (written aside, then renamed). One that cannot be decoded is kept aside
/// as history-basket.json.unreadable-<n>, never overwritten, and a new list starts.
class OrderHistory {
public:
    using json = nlohmann::ordered_json;
    static constexpr const char* FileName = "history-basket.json";

    OrderHistory(BasketHandler& basket, CloudCache& cache);

    /// Appends the current order record to the history, uploads the file through the caching layer
    /// (offline it stays pending there), then empties the basket. The basket is emptied even when the
    /// history could not be written.
    void saveHistory();
    /// The decoded history ({"list": [...]}), or nothing when there is none or it cannot be decoded.
    std::optional<json> returnHistory() const;

    std::filesystem::path historyFile() const;
    /// "v1.0/pizza-shops/<shop>/order": the history's folder on cloud storage.
    std::string cloudFolder() const;
    /// Where the last undecodable history was moved to; empty when none was.
    const std::filesystem::path& lastUnreadableCopy() const { return m_lastUnreadableCopy; }

private:
    BasketHandler& m_basket;
    CloudCache& m_cache;
    std::filesystem::path m_lastUnreadableCopy;

    bool append(const json& order);
    /// False when the file could not be moved: it must then not be written over.
    bool setAside(const std::filesystem::path& file);
};

} // namespace velmora::app
