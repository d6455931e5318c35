// SPDX-License-Identifier: MIT
#pragma once

#include "app/content/cloud/CloudCache.h"
#include "app/core/ErrorPresenter.h"
#include "app/core/DataContext.h"
#include "app/orders/pricing/DeliveryArea.h"
#include "engine/runtime/Lifetime.h"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace velmora::app {

/// One dough of the shop, labelled in the app's language.
struct PizzaDough {
    std::string name;
    std::string label;
};

/// The doughs of a decoded dough-info.json, {"thin": {"en": "Thin", "fr": "Fine"}, ...}, in the file's
/// order and labelled in the language (an empty label where it has none); none for a value that is
/// not an object.
std::vector<PizzaDough> pizzaDoughsOf(const nlohmann::ordered_json& file, const std::string& language);

/// The shop files that ordering needs beside the catalog: the hour file (from cloud storage, the
/// mirror copy as fallback), and from the shop's data folder the delivery area, the dough descriptions
/// and the menu group files.
class ShopOrderData {
public:
    using json = nlohmann::ordered_json;
    using HourCallback = std::function<void(const json& hours)>;

    ShopOrderData(DataContext& data, CloudCache& cache, ErrorPresenter& errors);
    ~ShopOrderData();
    ShopOrderData(const ShopOrderData&) = delete;
    ShopOrderData& operator=(const ShopOrderData&) = delete;

    /// Reads v1.0/pizza-shops/<shop>/hour_available.json and calls back with it; without it, the
    /// network error message and no call.
    void getHourPeriodFromServer(HourCallback callback);
    /// Reads data/delivery-area.json into deliveryLocations and minimumOrderPrice; a missing file
    /// leaves both as they were.
    void getDeliveryLocations();
    /// Rebuilds pizzaDoughInfo from data/dough-info.json (written as an empty list when missing).
    const std::vector<PizzaDough>& getPizzaDoughInfoData();
    /// The menu group file data/<first>.<second>.json; nothing when it is missing or unreadable.
    std::optional<json> getCategoryData(const std::string& first, const std::string& second) const;

    /// Forgets the delivery area and the doughs: before another shop is set.
    void forgetShop();

    const json& deliveryLocations() const { return m_deliveryLocations; }
    const std::optional<double>& minimumOrderPrice() const { return m_minimumOrderPrice; }
    const std::vector<PizzaDough>& pizzaDoughInfo() const { return m_pizzaDoughInfo; }

    /// velmora/v1.0/pizza-shops/<shop>/data; empty without a valid shop.
    std::filesystem::path dataFolder() const;

private:
    DataContext& m_data;
    CloudCache& m_cache;
    ErrorPresenter& m_errors;
    json m_deliveryLocations = json::array();
    std::optional<double> m_minimumOrderPrice;
    std::vector<PizzaDough> m_pizzaDoughInfo;
    engine::Lifetime m_lifetime;
};

} // namespace velmora::app
