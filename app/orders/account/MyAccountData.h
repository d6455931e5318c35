// SPDX-License-Identifier: MIT
#pragma once

#include "app/core/ErrorPresenter.h"
#include "app/core/DataContext.h"
#include "app/core/DeviceInfo.h"
#include "engine/net/HttpClient.h"
#include "engine/runtime/EventBus.h"
#include "engine/runtime/Lifetime.h"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

namespace velmora::app {

/// The account as the screens read it (`personData`).
struct PersonData {
    std::string account_id;
    std::string adressName;     ///< from "name"
    std::string adressSurrname; ///< from "firstName"
    std::string adress;
    std::string adressCity;       ///< from "town"
    std::string adressPostalCode; ///< from "postalCode"
    std::string adressPhone;      ///< from "phone"
    std::string adressMail;       ///< from "mail"
    std::string time;             ///< the chosen hour period as shown; written by the screens
};

/// What `isCityInDeliveryArea` answers.
struct DeliveryAreaMatch {
    bool inArea = false;
    nlohmann::ordered_json extraPrice; ///< the matching area's `extraPrice`; null outside the area
};

/// Whether the postal code is the `cp` of one of the areas of a delivery area's list (letter case
/// ignored); no match when the list is not a list.
DeliveryAreaMatch deliveryAreaMatch(const nlohmann::ordered_json& areas, const std::string& postalCode);

/// `myAccountData`: the customer's account, saved through the web service (/AccountSave) and kept in
/// velmora/v1.0/consumers/<account id>.json, read back at every data load.
///
/// The account id formed on the device before the first successful save is only a proposal: the web
/// service answers the first save with 201 and an id that no other device has, and that id replaces
/// the proposal. An account that has been saved once (its local file exists) keeps its id for good.
class MyAccountData {
public:
    using json = nlohmann::ordered_json;
    /// With {"success": true/false} after the save's message, or {} after a validation message.
    using SaveDone = std::function<void(const json& result)>;
    using Loaded = std::function<void(bool)>;

    MyAccountData(DataContext& data, const DeviceInfo& device, engine::HttpClient& http,
                  ErrorPresenter& errors, std::string wsVelmoraURL);
    ~MyAccountData();
    MyAccountData(const MyAccountData&) = delete;
    MyAccountData& operator=(const MyAccountData&) = delete;

    /// Validates the seven customer fields, adds the device's, sends them and, once the customer has
    /// dismissed the message, calls back.
    void saveMyAccountASync(json record, SaveDone callback);
    /// Applies the local account file of the stored id, when there is one; always calls back with true.
    void getMyAccountASync(Loaded callback);
    /// Whether the account's postal code is the `cp` of one of the areas (letter case ignored).
    DeliveryAreaMatch isCityInDeliveryArea(const json& areas) const;

    PersonData personData;
    bool personDataLoaded = false;

    /// velmora/v1.0/consumers/<id>.json; empty for an id that cannot name a file.
    std::filesystem::path accountFile(const std::string& accountId) const;

private:
    DataContext& m_data;
    const DeviceInfo& m_device;
    engine::HttpClient& m_http;
    ErrorPresenter& m_errors;
    std::string m_url;
    engine::Subscription m_onLoadData;
    engine::Lifetime m_lifetime;

    void answered(const engine::HttpResponse& response, json record, const SaveDone& callback);
    void apply(const json& record);
    void showMessage(int errorCode, std::function<void()> dismissed);
    bool hasBeenSaved(const std::string& accountId) const;
};

} // namespace velmora::app
