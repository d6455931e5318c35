// SPDX-License-Identifier: MIT
#include "app/orders/account/MyAccountData.h"

#include "accountid/AccountSecret.h"
#include "app/core/ErrorCodeMessage.h"
#include "app/core/EventPayloads.h"
#include "engine/io/JsonFile.h"
#include "app/core/Properties.h"
#include "app/core/SettingsKeys.h"
#include "app/core/text/AccentHelper.h"
#include "app/orders/account/MailCheck.h"

#include <QRandomGenerator>

#include <algorithm>
#include <array>
#include <cctype>

namespace velmora::app {

namespace {

using json = nlohmann::ordered_json;

// Keeps the customer's account: checks a record, posts it to the web service, and stores what the
// service accepted in a local JSON file named after the account id. A save runs from
// saveMyAccountASync through the HTTP reply to answered, which settles the id, fills personData
// through apply and writes the file. At each onLoadData event getMyAccountASync reads that file
// back through the same apply. The existence of the file is itself state: it tells whether an
// account has been saved, and so whether an id from the service may replace the proposed one.
constexpr std::array<const char*, 7> RequiredFields = {"name", "firstName", "adress", "postalCode",
                                                       "town", "phone",     "mail"};

// The lambda takes unsigned char because std::toupper is undefined for negative values, which the
// bytes of a UTF-8 letter can be when char is signed.
std::string upperCase(std::string text)
{
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return text;
}

// 256 bits from the system's generator, as 64 hexadecimal digits.
std::string freshAccountSecret()
{
    std::array<quint32, 8> words{};
    QRandomGenerator::system()->fillRange(words.data(), static_cast<qsizetype>(words.size()));
    static constexpr char Digits[] = "0123456789abcdef";
    std::string text;
    for (quint32 word : words) {
        // Highest four bits first, leading zeros kept: 0x0a2b3c4d gives "0a2b3c4d". Each word
        // gives eight digits, so the length never varies.
        for (int shift = 28; shift >= 0; shift -= 4)
            text += Digits[(word >> shift) & 0xf];
    }
    return text;
}

// Text of a string or an integer, so that a code given as 75001 and one given as "75001" compare
// equal. Any other kind, null included, gives an empty string.
std::string textOf(const json& value)
{
    if (value.is_string())
        return value.get<std::string>();
    if (value.is_number_integer())
        return std::to_string(value.get<long long>());
    return {};
}

} // namespace

MyAccountData::MyAccountData(DataContext& data, const DeviceInfo& device, engine::HttpClient& http,
                             ErrorPresenter& errors, std::string wsVelmoraURL)
    : m_data(data)
    , m_device(device)
    , m_http(http)
    , m_errors(errors)
    , m_url(std::move(wsVelmoraURL))
{
    m_onLoadData = engine::Subscription(data.events(), events::onLoadData, [this](const engine::Event&) {
        if (m_data.settings().text(settingsKeys::accountId) != settingsKeys::emptyValue)
            getMyAccountASync([](bool) {});
    });
}

MyAccountData::~MyAccountData() = default;

// The empty path is the only sign of refusal, so callers test it before touching the disk:
// hasBeenSaved then answers false, getMyAccountASync reads nothing and answered writes nothing.
std::filesystem::path MyAccountData::accountFile(const std::string& accountId) const
{
    // The id names a file of its own: nothing that could reach another folder.
    if (accountId.empty() || accountId == "." || accountId == ".." ||
        accountId.find_first_of("/\\") != std::string::npos || accountId.find('\0') != std::string::npos)
        return {};
    return m_data.documentsDir() / "velmora" / "v1.0" / "consumers" / (accountId + ".json");
}

bool MyAccountData::hasBeenSaved(const std::string& accountId) const
{
    const std::filesystem::path file = accountFile(accountId);
    std::error_code error;
    // The overload with an error code does not throw; a file that cannot be looked up counts as
    // not saved.
    return !file.empty() && std::filesystem::exists(file, error);
}

// A record that fails a check ends in a message and is never sent; the waiting dialog is raised
// only once the checks have passed.
void MyAccountData::saveMyAccountASync(json record, SaveDone callback)
{
    const auto validationFailed = [this, &callback](const char* key) {
        // The outer lambda holds the callback by reference, but this one copies it, because the
        // message may be dismissed after this method has returned.
        m_errors.showError(m_data.getText(key), [callback] {
            if (callback)
                callback(json::object());
        });
    };
    if (!record.is_object())
        return validationFailed("accountValidationError");
    for (const char* field : RequiredFields)
        if (!record.contains(field))
            return validationFailed("accountValidationError");
    // The fields above need only be present, while the mail must also be a string:
    // get<std::string>() throws on another kind, so the kind is tested first.
    if (!record["mail"].is_string() || !isAcceptedMail(record["mail"].get<std::string>()))
        return validationFailed("accountValidationEmailError");

    const auto playerId = m_data.getUserDefault(settingsKeys::playerId);
    // These four values overwrite whatever the caller put under the same keys. answered later
    // reads account_id back as a string, so it has to be set here.
    record["account_id"] = m_data.settings().text(settingsKeys::accountId);
    record["device_id"] = m_device.uniqueId;
    record["push_os"] = m_device.pushOs();
    record["push_token"] = playerId && playerId->is_string() ? playerId->get<std::string>() : "";

    events::dispatch(m_data.events(), events::ShowWaitingDialog{});
    engine::HttpRequest request;
    request.method = "POST";
    request.url = m_url + "/AccountSave";
    request.headers = {{"Content-Type", "application/json"}};
    // The secret proves to the service that this device owns the account it replaces; it travels in
    // this header only, never in the record. The device makes it before its first save and keeps it
    // first, so that a retry after a lost reply proves the record the first try made.
    std::string secret = m_data.settings().text(settingsKeys::accountSecret);
    if (!accountid::isAccountSecret(secret)) {
        secret = freshAccountSecret();
        m_data.setUserDefault(settingsKeys::accountSecret, secret);
    }
    request.headers.push_back({"Authorization", "Bearer " + secret});
    // Typed text need not be valid UTF-8; it must not stop the save.
    request.body = engine::io::jsonText(record, -1);
    request.timeoutMs = Properties::TIMEOUT * 1000.0;
    const std::weak_ptr<const void> alive = m_lifetime.token();
    // The reply can come after this object is gone, so the token is tested before anything else
    // touches a member. The lambda keeps its own copy of the record, so what gets stored is what
    // was sent, even if the screens change personData meanwhile.
    m_http.send(std::move(request), [this, alive, record, callback](engine::HttpResponse response) {
        if (alive.expired())
            return;
        answered(response, record, callback);
    });
}

// Takes the record by value because the account id in it may still change before it is applied and
// stored.
void MyAccountData::answered(const engine::HttpResponse& response, json record, const SaveDone& callback)
{
    m_data.events().dispatch(events::hideWaitingDialog);
    const json answer = response.isError ? json() : json(engine::io::parseJson(response.body).value);
    // The code is the one inside the JSON body, not the HTTP status. A failed request or a body
    // without a numeric code leaves 0, which is handled below like 400 and above: personData, the
    // file and the stored id stay as they were.
    const int code = answer.is_object() && answer.contains("code") && answer["code"].is_number()
                         ? answer["code"].get<int>()
                         : 0;
    if (code == 0 || code >= 400) {
        showMessage(ErrorCodeMessage::myaccountfailed, [callback] {
            if (callback)
                callback({{"success", false}});
        });
        return;
    }
    // Handed out once, with a new account or a record claimed by its device.
    if (const auto secret = answer.find("account_secret");
        secret != answer.end() && secret->is_string() &&
        accountid::isAccountSecret(secret->get<std::string>()))
        m_data.setUserDefault(settingsKeys::accountSecret, secret->get<std::string>());
    if (code == 201) {
        // The id will name a file and may come as a string or an integer: 42 becomes "42", and "é
        // 12" becomes "e_12".
        const std::string assigned = accentHelper::removeAccent(textOf(answer.value("result", json())));
        const std::string sent = record.value("account_id", "");
        // Until the first save succeeds the id is only the device's proposal; the service's answer
        // is unique across devices and takes its place. After that the id never changes.
        if (!assigned.empty() && !hasBeenSaved(sent) && !accountFile(assigned).empty()) {
            // For example, "p1" was sent, p1.json does not exist and the service answers "q7": the
            // settings take "q7", and the record is then stored as q7.json.
            m_data.settings().adoptAccountId(assigned);
            record["account_id"] = assigned;
        } else if (!assigned.empty()) {
            m_data.setUserDefault(settingsKeys::accountId, assigned);
        }
    }
    // By now the record carries its final id. The file must be written after the hasBeenSaved
    // check above, since it is what makes that check true from then on.
    apply(record);
    const std::filesystem::path file = accountFile(record.value("account_id", ""));
    if (!file.empty()) {
        std::error_code error;
        std::filesystem::create_directories(file.parent_path(), error);
        engine::io::writeJsonFile(file, record, -1);
    }
    showMessage(code == 201 ? ErrorCodeMessage::myaccountcreated : ErrorCodeMessage::myaccountupdated,
                [callback] {
                    if (callback)
                        callback({{"success", true}});
                });
}

void MyAccountData::showMessage(int errorCode, std::function<void()> dismissed)
{
    m_errors.showError(m_data.getText(ErrorCodeMessage::keyFor(errorCode)), std::move(dismissed));
}

// Copies the fields that are present and leaves the members of absent ones alone; a present field
// that is neither string nor integer empties its member.
void MyAccountData::apply(const json& record)
{
    if (!record.is_object())
        return;
    struct Mapping {
        const char* field;
        std::string PersonData::*member;
    };
    static constexpr std::array<Mapping, 8> mappings{{{"account_id", &PersonData::account_id},
                                                      {"name", &PersonData::adressName},
                                                      {"firstName", &PersonData::adressSurrname},
                                                      {"adress", &PersonData::adress},
                                                      {"town", &PersonData::adressCity},
                                                      {"postalCode", &PersonData::adressPostalCode},
                                                      {"phone", &PersonData::adressPhone},
                                                      {"mail", &PersonData::adressMail}}};
    std::size_t present = 0;
    for (const Mapping& mapping : mappings) {
        if (!record.contains(mapping.field))
            continue;
        personData.*mapping.member = textOf(record[mapping.field]);
        ++present;
    }
    // The flag needs all eight fields, account_id included. A record with seven still fills its
    // seven members but leaves the flag as it was; nothing here sets it back to false.
    if (present == mappings.size())
        personDataLoaded = true;
}

// Runs to its end before returning, callback included. A missing or unreadable file leaves
// personData unchanged, and the callback cannot tell the difference.
void MyAccountData::getMyAccountASync(Loaded callback)
{
    const std::string accountId = m_data.settings().text(settingsKeys::accountId);
    if (!accountId.empty() && accountId != settingsKeys::emptyValue) {
        const std::filesystem::path file = accountFile(accountId);
        if (!file.empty()) {
            const engine::io::JsonReadResult read = engine::io::readJsonFile(file);
            if (read.ok() && read.value.is_object())
                apply(read.value);
        }
    }
    if (callback)
        callback(true);
}

// Both sides are put in upper case, so "ab1" finds the area with cp "AB1". The first matching area
// wins when a code is listed twice. A match whose area has no extraPrice still has inArea true
// with a null price, so callers should decide by inArea.
DeliveryAreaMatch deliveryAreaMatch(const nlohmann::ordered_json& areas, const std::string& postalCode)
{
    if (!areas.is_array())
        return {};
    const std::string wanted = upperCase(postalCode);
    for (const json& area : areas)
        if (area.is_object() && upperCase(textOf(area.value("cp", json()))) == wanted)
            return {true, area.value("extraPrice", json())};
    return {};
}

DeliveryAreaMatch MyAccountData::isCityInDeliveryArea(const json& areas) const
{
    return deliveryAreaMatch(areas, personData.adressPostalCode);
}

} // namespace velmora::app
