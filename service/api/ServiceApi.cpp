// SPDX-License-Identifier: MIT
#include "service/api/ServiceApi.h"

#include "accountid/AccountId.h"
#include "accountid/AccountSecret.h"
#include "engine/io/JsonBounds.h"
#include "httpserver/FormData.h"
#include "httpserver/HttpServing.h"
#include "service/store/AccountSecret.h"

#include <algorithm>

#include <array>

namespace velmora::service {

namespace {

// Turns a content type and a body into a status and a JSON answer. Each operation checks the media
// type, decodes the body, then checks its fields, and the first check that fails ends it with a
// refusal. What passes reaches the stores under one mutex shared by both operations. Decoding and
// checking come before the lock, so a large or malformed body does not hold up other threads.
constexpr std::array<const char*, 7> CustomerFields = {"name",       "firstName", "adress", "town",
                                                       "postalCode", "phone",     "mail"};
// These may be absent, but one that is present must be a string, so null is refused too.
// accountSave relies on this: value() with a text default throws on a member of another type.
constexpr std::array<const char*, 4> DeviceFields = {"account_id", "device_id", "push_os", "push_token"};

http::ApiAnswer refusal(int status, const std::string& message)
{
    return {status, http::errorBody(status, message)};
}

http::ApiAnswer success(int status, nlohmann::ordered_json result)
{
    return {status, {{"code", status}, {"result", std::move(result)}}};
}

// Why an account record cannot be saved, or an empty text.
std::string problemWithAccount(const nlohmann::ordered_json& record)
{
    if (!record.is_object())
        return "the body must be a JSON object";
    for (const char* field : CustomerFields) {
        if (!record.contains(field))
            return std::string("the field ") + field + " is missing";
        // operator[] on a const object needs an existing key, so the contains test has to come
        // first.
        if (!record[field].is_string())
            return std::string("the field ") + field + " must be a text";
    }
    for (const char* field : DeviceFields) {
        if (record.contains(field) && !record[field].is_string())
            return std::string("the field ") + field + " must be a text";
    }
    return {};
}

// The id the rule forms from the record's name and postal code; a name that yields no character
// gets one all the same.
std::string formedAccountId(const nlohmann::ordered_json& record)
{
    const std::string postalCode = record.at("postalCode").get<std::string>();
    if (auto id = accountid::formAccountId(record.at("name").get<std::string>(), postalCode))
        return *std::move(id);
    return *accountid::formAccountId("customer", postalCode);
}

} // namespace

ServiceApi::ServiceApi(const std::filesystem::path& databasePath)
    : m_db(databasePath)
    , m_shops(m_db)
    , m_accounts(m_db)
    , m_limiter(m_db)
{
}

http::ApiAnswer ServiceApi::verifyKeyCode(std::string_view contentType, std::string_view body)
{
    if (!http::hasMediaType(contentType, "application/x-www-form-urlencoded"))
        return refusal(415, "the body must be a form (application/x-www-form-urlencoded)");
    const auto form = http::FormData::decode(body);
    if (!form)
        return refusal(400, "the form is not well encoded");
    if (form->count("keycode") != 1)
        return refusal(400, "the form must hold the field keycode once");

    std::lock_guard lock(m_mutex);
    const auto shop = m_shops.findByKeyCode(*form->value("keycode"));
    if (!shop)
        return refusal(404, "no shop has this code");
    return success(200, shop->description);
}

http::ApiAnswer ServiceApi::accountSave(std::string_view contentType, std::string_view body,
                                        std::string_view authorization)
{
    if (!http::hasMediaType(contentType, "application/json"))
        return refusal(415, "the body must be JSON (application/json)");
    engine::io::JsonParse parsed = engine::io::parseJson(body);
    if (!parsed.ok())
        return refusal(400, parsed.beyondLimits ? "the body is " + parsed.error : "the body is not JSON");
    nlohmann::ordered_json record = std::move(parsed.value);
    if (const std::string problem = problemWithAccount(record); !problem.empty())
        return refusal(400, problem);

    const std::string sentId = record.value("account_id", "");
    if (const std::string problem = accountid::problemWithAccountId(sentId); !problem.empty())
        return refusal(400, "the field account_id " + problem);
    const std::string deviceId = record.value("device_id", "");

    std::lock_guard lock(m_mutex);
    // The id a device sends is taken only when this device already holds it. Any other (a first
    // save's proposal, "#empty#", another device's id) is formed here by the rule devices form theirs
    // with, so a device can neither choose an id nor take over another's.
    const std::string requestedId = m_accounts.holds(sentId, deviceId) ? sentId : formedAccountId(record);
    // A device that proposes a secret of its own keeps it: a retry after a reply lost on the way then
    // proves the record its first try made. Without one the service makes it and answers it once.
    const std::string_view presented = bearerSecret(authorization);
    const bool proposed = accountid::isAccountSecret(presented);
    const std::string secret = proposed ? std::string(presented) : newAccountSecret();
    const AccountBook::Saved saved = m_accounts.save(
        requestedId, deviceId, std::move(record),
        {presented.empty() ? std::string() : accountSecretHash(presented), accountSecretHash(secret)});
    if (saved.refused)
        return refusal(401, "the account's secret is missing or does not match");
    http::ApiAnswer answer = success(saved.created ? 201 : 200, saved.accountId);
    if (saved.issued && !proposed)
        answer.body["account_secret"] = secret;
    return answer;
}

ServiceApi::NotifyAnswer ServiceApi::notifyShop(std::string_view contentType, std::string_view body,
                                                std::string_view authorization, std::int64_t now)
{
    constexpr std::size_t MostTextBytes = 512;
    if (!http::hasMediaType(contentType, "application/json"))
        return {refusal(415, "the body must be JSON (application/json)"), std::nullopt};
    const engine::io::JsonParse parsed = engine::io::parseJson(body);
    if (!parsed.ok() || !parsed.value.is_object())
        return {refusal(400, "the body is not a JSON object"), std::nullopt};
    const nlohmann::ordered_json& request = parsed.value;
    for (const char* field : {"account_id", "device_id", "shop_id", "text"}) {
        if (!request.contains(field) || !request[field].is_string())
            return {refusal(400, std::string("the field ") + field + " must be a text"), std::nullopt};
    }
    const std::string accountId = request["account_id"].get<std::string>();
    const std::string shopId = request["shop_id"].get<std::string>();
    const std::string text = request["text"].get<std::string>();
    if (const std::string problem = accountid::problemWithAccountId(accountId); !problem.empty())
        return {refusal(400, "the field account_id " + problem), std::nullopt};
    if (text.empty() || text.size() > MostTextBytes || std::any_of(text.begin(), text.end(), [](char c) {
            return static_cast<unsigned char>(c) < 0x20 || c == 0x7f;
        }))
        return {refusal(400, "the field text must be 1 to 512 bytes without control characters"),
                std::nullopt};
    const std::string_view presented = bearerSecret(authorization);

    std::lock_guard lock(m_mutex);
    if (!m_accounts.proves(accountId, request["device_id"].get<std::string>(),
                           presented.empty() ? std::string() : accountSecretHash(presented)))
        return {refusal(401, "the account's secret is missing or does not match"), std::nullopt};
    const auto shop = m_shops.findByKeyCode(shopId);
    if (!shop || shop->id() != shopId)
        return {refusal(404, "no shop has this id"), std::nullopt};
    // Where the service signs the devices' storage requests it knows which shops an account sends
    // orders to: those are the only ones it may notify.
    if (m_signer && !m_accounts.hasOrderedFrom(accountId, shopId, now - OrderingWindowSeconds))
        return {refusal(403, "this account sent no order to this shop"), std::nullopt};
    if (!m_accounts.countNotification(accountId, now, MostNotifications, NotifyWindowSeconds))
        return {refusal(429, "this account sent too many notifications; try again later"), std::nullopt};
    return {success(202, "queued"), ShopPush{shopId + "Shop", text}};
}

bool ServiceApi::revokeAccountSecret(const std::string& accountId)
{
    std::lock_guard lock(m_mutex);
    return m_accounts.revokeSecret(accountId);
}

} // namespace velmora::service
