// SPDX-License-Identifier: MIT
#include "app/orders/exchange/ShopOrderData.h"

#include "app/content/catalog/ShopPaths.h"
#include "app/core/ErrorCodeMessage.h"
#include "engine/io/JsonFile.h"
#include "app/core/SettingsKeys.h"

namespace velmora::app {

namespace {

// One piece of a file name: no separator, no way up.
bool isNamePiece(const std::string& piece)
{
    // Both slash kinds are refused on every platform, so a piece can't name another folder.
    return !piece.empty() && piece != "." && piece != ".." && piece.find_first_of("/\\") == std::string::npos;
}

} // namespace

std::vector<PizzaDough> pizzaDoughsOf(const nlohmann::ordered_json& file, const std::string& language)
{
    std::vector<PizzaDough> doughs;
    if (!file.is_object())
        return doughs;
    for (const auto& [name, labels] : file.items()) {
        std::string label;
        // The labels are const, and operator[] on a const JSON object requires the key to exist,
        // so contains has to come first.
        if (labels.is_object() && labels.contains(language) && labels[language].is_string())
            label = labels[language].get<std::string>();
        // A dough without a label in this language stays in the list, so the result has one entry
        // per member of the file.
        doughs.push_back({name, label});
    }
    return doughs;
}

ShopOrderData::ShopOrderData(DataContext& data, CloudCache& cache, ErrorPresenter& errors)
    : m_data(data)
    , m_cache(cache)
    , m_errors(errors)
{
}

ShopOrderData::~ShopOrderData() = default;

std::filesystem::path ShopOrderData::dataFolder() const
{
    const ShopPaths paths(m_data.documentsDir(), m_data.settings().text(settingsKeys::currentPizzaKeyCode));
    // The empty path is the signal for "no valid shop"; the methods below that read from the
    // folder test it before they touch the disk.
    return paths.isValid() ? paths.dataFolder() : std::filesystem::path();
}

void ShopOrderData::forgetShop()
{
    m_deliveryLocations = json::array();
    m_minimumOrderPrice.reset();
    m_pizzaDoughInfo.clear();
}

void ShopOrderData::getHourPeriodFromServer(HourCallback callback)
{
    const std::string shopId = m_data.settings().text(settingsKeys::currentPizzaKeyCode);
    // The callback captures this but may run after the object is gone. The weak token expires with
    // m_lifetime, so it must be tested before any member is used.
    const std::weak_ptr<const void> alive = m_lifetime.token();
    m_cache.getS3FileASync(
        "v1.0/pizza-shops/" + shopId, "hour_available.json", "json",
        [this, alive, callback](const std::string&, const std::string&, const CloudResult& r) {
            if (alive.expired())
                return;
            // A result can carry no failure and still have no JSON, so both are tested before
            // r.json() is dereferenced below.
            if (r.failed() || !r.json()) {
                m_errors.showError(m_data.getText(ErrorCodeMessage::keyFor(ErrorCodeMessage::networkError)));
                return;
            }
            if (callback)
                callback(*r.json());
        });
}

void ShopOrderData::getDeliveryLocations()
{
    const std::filesystem::path folder = dataFolder();
    if (folder.empty())
        return;
    std::error_code error;
    // The error code overload keeps a failure from throwing. The code isn't looked at, because a
    // folder that could not be made shows up as a failed read next.
    std::filesystem::create_directories(folder, error);
    const engine::io::JsonReadResult read = engine::io::readJsonFile(folder / "delivery-area.json");
    const std::optional<DeliveryArea> area = read.ok() ? deliveryAreaOf(read.value) : std::nullopt;
    // Both members are assigned only from a decoded area, so a failed read keeps the former
    // values. After a change of shop those would be the old shop's, which is why forgetShop has to
    // run first.
    if (!area)
        return;
    m_deliveryLocations = area->locations;
    m_minimumOrderPrice = area->minimumOrderPrice;
}

const std::vector<PizzaDough>& ShopOrderData::getPizzaDoughInfoData()
{
    const std::filesystem::path folder = dataFolder();
    // Without a shop the list is returned as it stands, not cleared.
    if (folder.empty())
        return m_pizzaDoughInfo;
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    const std::filesystem::path file = folder / "dough-info.json";
    const engine::io::JsonReadResult read = engine::io::readJsonFile(file);
    // Cleared before the outcome is known, so a file that can't be decoded gives an empty list and
    // not the doughs of an earlier call. The caller holds a reference to this same member and sees
    // its contents change with each call.
    m_pizzaDoughInfo.clear();
    // Only a missing file is replaced by an empty list; one that exists but can't be read is left
    // on disk as it is.
    if (read.status == engine::io::JsonReadResult::Status::Missing) {
        engine::io::writeJsonFile(file, json::array(), -1);
        return m_pizzaDoughInfo;
    }
    if (read.ok())
        m_pizzaDoughInfo = pizzaDoughsOf(read.value, m_data.Language());
    return m_pizzaDoughInfo;
}

std::optional<ShopOrderData::json> ShopOrderData::getCategoryData(const std::string& first,
                                                                  const std::string& second) const
{
    const std::filesystem::path folder = dataFolder();
    // Both pieces become part of a file name, "a" and "b" giving "a.b.json", so they are checked
    // before the path is built.
    if (folder.empty() || !isNamePiece(first) || !isNamePiece(second))
        return std::nullopt;
    const engine::io::JsonReadResult read =
        engine::io::readJsonFile(folder / (first + "." + second + ".json"));
    if (!read.ok())
        return std::nullopt;
    return read.value;
}

} // namespace velmora::app
