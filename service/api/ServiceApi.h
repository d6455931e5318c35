// SPDX-License-Identifier: MIT
#pragma once

#include "httpserver/ApiAnswer.h"
#include "service/store/AccountBook.h"
#include "service/store/Database.h"
#include "service/store/RequestLimiter.h"
#include "service/store/ShopDirectory.h"
#include "service/storage/StorageLister.h"
#include "service/storage/StorageSigner.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

namespace velmora::service {

/// The two operations devices call, apart from HTTP: each takes the request's Content-Type and body,
/// and every answer's "code" is its HTTP status.
/// Safe to call from several server threads at once; calls are served one at a time.
class ServiceApi {
public:
    explicit ServiceApi(const std::filesystem::path& databasePath);

    /// A form with the field "keycode": 200 with the shop's description as "result" when a shop has
    /// this code (in any letter case) or this id; 404 when none has.
    http::ApiAnswer verifyKeyCode(std::string_view contentType, std::string_view body);
    /// An account record as JSON: 201 with the account id as "result" when the account is new for this
    /// device, 200 with it when it replaced the device's earlier record. The id kept is the one sent
    /// when this device already holds it, else the one formed from the name and postal code (with a
    /// suffix when other devices hold that); 400 when the id sent could not name a file.
    ///
    /// Replacing a record needs the account's secret in `authorization` ("Bearer <secret>"): 401
    /// without it, and nothing changes. A new account, or a record saved before secrets that its
    /// device claims, keeps the secret the device proposes there (64 hexadecimal digits), or else
    /// gets a fresh one, answered once as "account_secret".
    http::ApiAnswer accountSave(std::string_view contentType, std::string_view body,
                                std::string_view authorization = {});
    /// What a notification to a shop asks the push service to send.
    struct ShopPush {
        std::string segment; ///< "<shop id>Shop", the shop's staff devices
        std::string text;
    };
    struct NotifyAnswer {
        http::ApiAnswer answer;
        std::optional<ShopPush> push; ///< set when the notification is to be sent
    };
    /// Most notifications one account may have sent within NotifyWindowSeconds.
    static constexpr int MostNotifications = 10;
    static constexpr std::int64_t NotifyWindowSeconds = 600;
    /// Once the service signs storage requests, an account may notify only a shop it was signed an
    /// order message for within this window (403 otherwise).
    static constexpr std::int64_t OrderingWindowSeconds = 24 * 3600;
    /// A request to notify a shop's devices, as JSON {"account_id", "device_id", "shop_id", "text"}
    /// with the account's secret in `authorization`: 202 with the push to send, once the secret is
    /// the account's, the shop is one the service knows and the account has sent fewer than
    /// MostNotifications within the window (429 beyond); 401 without the secret, 404 for an unknown
    /// shop, 400 for anything malformed. `now` is in seconds since the epoch.
    NotifyAnswer notifyShop(std::string_view contentType, std::string_view body,
                            std::string_view authorization, std::int64_t now);
    /// Gives the service the bucket's key, with which it signs and lists for the devices; without it
    /// the storage operations answer 503.
    void setStorageAccess(StorageAccess access);

    /// The window of the storage asks' counts (StorageAccess::asksPerAccount, asksPerAddress).
    static constexpr std::int64_t StorageWindowSeconds = 60;
    /// Most requests one grant may sign.
    static constexpr std::size_t MostRequestsPerGrant = 16;

    /// Signs storage requests for a device, as JSON {"account_id", "device_id", "shop_id", "requests":
    /// [{"method", "key", "content_md5", "content_type"}, ...]}, the account's secret in
    /// `authorization`. Reads of the shop's content need no account (account_id may be empty); every
    /// other request needs the secret. 200 with {"expires", "grants": [{"method", "key", "url"}]} in
    /// the order asked when each request is one the device is entitled to (StorageRules); otherwise
    /// the whole request is refused: 403 for a request outside the rules, 401 without the secret,
    /// 404 for an unknown shop, 429 beyond the limits, 400 for anything malformed.
    http::ApiAnswer storageGrant(std::string_view contentType, std::string_view body,
                                 std::string_view authorization, std::string_view peer, std::int64_t now);
    /// Lists the account's own files for a device, as JSON {"account_id", "device_id", "shop_id",
    /// "prefix"} with the secret: the prefix is the shop's answer folder or its event folder, and the
    /// answer holds only the keys there that are the account's, with the grants to read them (and to
    /// delete them, for answers): 200 with {"keys", "expires", "grants"}; 502 when storage could not
    /// be listed; refusals as for storageGrant.
    http::ApiAnswer storageList(std::string_view contentType, std::string_view body,
                                std::string_view authorization, std::string_view peer, std::int64_t now);

    /// Forgets an account's secret (its device claims the record again at its next save); false when
    /// no record has the id.
    bool revokeAccountSecret(const std::string& accountId);

private:
    std::mutex m_mutex;
    Database m_db;
    ShopDirectory m_shops;
    AccountBook m_accounts;
    RequestLimiter m_limiter;
    std::unique_ptr<StorageSigner> m_signer;
    std::unique_ptr<StorageLister> m_lister;

    struct StorageCaller;
    /// Reads and checks the common part of a storage operation; the refusal, if any, in `refusal`.
    std::optional<StorageCaller> storageCaller(std::string_view contentType, std::string_view body,
                                               std::string_view authorization, std::string_view peer,
                                               std::int64_t now, bool needsAccount, http::ApiAnswer& refusal);
};

} // namespace velmora::service
