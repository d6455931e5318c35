// SPDX-License-Identifier: MIT
// The storage operations of the service: signing and listing for devices that hold no storage key.
#include "service/api/ServiceApi.h"

#include "accountid/AccountId.h"
#include "engine/io/JsonBounds.h"
#include "httpserver/FormData.h"
#include "httpserver/HttpServing.h"
#include "service/storage/StorageRules.h"
#include "service/store/AccountSecret.h"

#include <cctype>

namespace velmora::service {

namespace {

// Answers devices' storage asks with presigned URLs, either for the requests they list or for the
// files found in one of the shop's folders. Both operations start in storageCaller, which checks
// the body, counts the ask, proves the account's secret and builds the scope that the later checks
// use. It reads the shared signer, limiter, accounts and shops, so its caller must hold the mutex.
// setStorageAccess has to run first, or each ask ends in 503. A refusal is a complete answer that
// the operation returns unchanged.
http::ApiAnswer storageRefusal(int status, const std::string& message)
{
    return {status, http::errorBody(status, message)};
}

// A missing field and one of another type both read as empty text, so hasTextOrNothing has to run
// first wherever a wrong type must give 400.
std::string textField(const nlohmann::ordered_json& request, const char* name)
{
    const auto it = request.find(name);
    return it != request.end() && it->is_string() ? it->get<std::string>() : std::string();
}

// An absent field passes, but a present one must be a string: {"key": 5} and {"key": null} both
// fail.
bool hasTextOrNothing(const nlohmann::ordered_json& request, const char* name)
{
    const auto it = request.find(name);
    return it == request.end() || it->is_string();
}

} // namespace

// What storageCaller hands on. scope.accountId is set only after the secret was proved, so a
// filled value stands for a proven account and an unset one for an anonymous caller.
struct ServiceApi::StorageCaller {
    nlohmann::ordered_json request;
    StorageScope scope;
};

void ServiceApi::setStorageAccess(StorageAccess access)
{
    std::lock_guard lock(m_mutex);
    m_signer = std::make_unique<StorageSigner>(std::move(access));
    // The lister is built from the signer, so the signer has to be created first.
    m_lister = std::make_unique<StorageLister>(*m_signer);
}

// Goes from checks of form to lookups: 503, 415, 400 and the 401 for a missing account id come
// before the limiter, and the secret and the shop are checked after it. On nullopt, `refused`
// holds the answer to send.
std::optional<ServiceApi::StorageCaller>
ServiceApi::storageCaller(std::string_view contentType, std::string_view body, std::string_view authorization,
                          std::string_view peer, std::int64_t now, bool needsAccount,
                          http::ApiAnswer& refused)
{
    // Fills the answer and yields nullopt, so that one return statement both refuses and leaves
    // the function.
    const auto refuse = [&refused](int status, const std::string& message) {
        refused = storageRefusal(status, message);
        return std::nullopt;
    };
    if (!m_signer)
        return refuse(503, "this service signs no storage requests");
    if (!http::hasMediaType(contentType, "application/json"))
        return refuse(415, "the body must be JSON (application/json)");
    engine::io::JsonParse parsed = engine::io::parseJson(body);
    if (!parsed.ok() || !parsed.value.is_object())
        return refuse(400, "the body is not a JSON object");
    // The parsed value is moved out here; later reads must go through caller.request.
    StorageCaller caller{std::move(parsed.value), {}};
    for (const char* field : {"account_id", "device_id", "shop_id"})
        if (!hasTextOrNothing(caller.request, field))
            return refuse(400, std::string("the field ") + field + " must be a text");
    const std::string accountId = textField(caller.request, "account_id");
    caller.scope.shopId = textField(caller.request, "shop_id");
    if (!accountId.empty()) {
        if (const std::string problem = accountid::problemWithAccountId(accountId); !problem.empty())
            return refuse(400, "the field account_id " + problem);
    } else if (needsAccount) {
        return refuse(401, "the account's secret is missing or does not match");
    }
    if (!isKeySegment(caller.scope.shopId))
        return refuse(400, "the field shop_id must name a shop");

    // Every ask counts, refused ones too, so that guessing secrets costs as much as using them.
    if (!m_limiter.count("address:" + std::string(peer), now, m_signer->access().asksPerAddress,
                         StorageWindowSeconds))
        return refuse(429, "too many storage requests from this address; try again later");
    // An account id that was sent is always proved, even when the operation needs none: a wrong
    // secret gives 401 although the same read without an account id could pass.
    if (!accountId.empty()) {
        if (!m_limiter.count("account:" + accountId, now, m_signer->access().asksPerAccount,
                             StorageWindowSeconds))
            return refuse(429, "too many storage requests for this account; try again later");
        // A missing secret is passed on as empty text, not as the hash of empty text, so that
        // proves can tell it from a presented one.
        const std::string_view presented = bearerSecret(authorization);
        if (!m_accounts.proves(accountId, textField(caller.request, "device_id"),
                               presented.empty() ? std::string() : accountSecretHash(presented)))
            return refuse(401, "the account's secret is missing or does not match");
        caller.scope.accountId = accountId;
    }
    // The lookup also finds a shop by its key code, in any letter case. Comparing the ids keeps
    // that out: for a shop with id "s7" and code "ABCD", a shop_id of "ABCD" ends in 404.
    const auto shop = m_shops.findByKeyCode(caller.scope.shopId);
    if (!shop || shop->id() != caller.scope.shopId)
        return refuse(404, "no shop has this id");
    // A shop without an event folder gets empty text, which is why the message checks below ask
    // isKeyPath before they form a prefix from it.
    caller.scope.eventFolder = shop->description.value("global_event_folder", std::string());
    return caller;
}

http::ApiAnswer ServiceApi::storageGrant(std::string_view contentType, std::string_view body,
                                         std::string_view authorization, std::string_view peer,
                                         std::int64_t now)
{
    std::lock_guard lock(m_mutex);
    http::ApiAnswer refused;
    // No account is demanded here, since reads of the shop's content work without one;
    // judgeStorageAsk decides for each request.
    auto caller = storageCaller(contentType, body, authorization, peer, now, false, refused);
    if (!caller)
        return refused;
    const auto requests = caller->request.find("requests");
    if (requests == caller->request.end() || !requests->is_array() || requests->empty() ||
        requests->size() > MostRequestsPerGrant)
        return storageRefusal(400, "the field requests must list 1 to " +
                                       std::to_string(MostRequestsPerGrant) + " requests");
    // Uses the same `now` as the signatures, so the time told matches the URLs: an ask at 1000
    // with 300 valid seconds gives 1300.
    const std::int64_t expires = now + m_signer->access().validSeconds;
    nlohmann::ordered_json grants = nlohmann::ordered_json::array();
    // The first request that fails ends the loop with a refusal, and the grants signed before it
    // are dropped, so a device gets all its URLs or none.
    for (const auto& asked : *requests) {
        if (!asked.is_object())
            return storageRefusal(400, "each request must be a JSON object");
        for (const char* field : {"method", "key", "content_md5", "content_type"})
            if (!hasTextOrNothing(asked, field))
                return storageRefusal(400, std::string("the field ") + field + " must be a text");
        const StorageAsk ask{textField(asked, "method"), textField(asked, "key"),
                             textField(asked, "content_md5"), textField(asked, "content_type")};
        const StorageVerdict verdict = judgeStorageAsk(caller->scope, ask);
        // Without a proven account the answer is 401, as the secret may be all that is missing;
        // with one, the request itself is outside the rules and gets 403.
        if (!verdict.key)
            return storageRefusal(caller->scope.accountId ? 403 : 401, verdict.refusal);
        // Signing an upload into the event folder marks the account as ordering from this shop,
        // which notifyShop relies on within OrderingWindowSeconds. The account id may be
        // dereferenced because only reads are granted without an account.
        if (ask.method == "PUT" && isKeyPath(caller->scope.eventFolder) &&
            ask.key.starts_with(messagePrefixOf(caller->scope.eventFolder)))
            m_accounts.noteOrderMessage(*caller->scope.accountId, caller->scope.shopId, now);
        // The URL is signed for the key of the verdict, while "key" repeats the text the device
        // sent, so that it can match grants to its requests.
        grants.push_back(
            {{"method", ask.method},
             {"key", ask.key},
             {"url", m_signer->presign(ask.method, *verdict.key, ask.contentMd5, ask.contentType, now)}});
    }
    return {
        200,
        {{"code", 200},
         {"result",
          {{"expires", expires}, {"binds_query", m_signer->bindsQuery()}, {"grants", std::move(grants)}}}}};
}

http::ApiAnswer ServiceApi::storageList(std::string_view contentType, std::string_view body,
                                        std::string_view authorization, std::string_view peer,
                                        std::int64_t now)
{
    // A unique_lock, because the lock is given up before storage is asked.
    std::unique_lock lock(m_mutex);
    http::ApiAnswer refused;
    auto caller = storageCaller(contentType, body, authorization, peer, now, true, refused);
    if (!caller)
        return refused;
    const std::string prefix = textField(caller->request, "prefix");
    const std::string& accountId = *caller->scope.accountId;
    // The prefix must equal one of the two folders exactly; a parent or a subfolder is refused.
    // `answers` later also decides whether delete grants are added.
    const bool answers = prefix == answerPrefixOf(caller->scope.shopId);
    const bool messages =
        isKeyPath(caller->scope.eventFolder) && prefix == messagePrefixOf(caller->scope.eventFolder);
    if (!answers && !messages)
        return storageRefusal(403, "only the shop's answer folder or its event folder can be listed");
    // Fixed before the listing starts, and the URLs are signed with the same `now`, so a slow
    // listing shortens the time the device has left.
    const std::int64_t expires = now + m_signer->access().validSeconds;
    // Both references are taken under the lock and used after it is released, so the two objects
    // must stay in place until the answer is built.
    const StorageLister& lister = *m_lister;
    const StorageSigner& signer = *m_signer;
    // Storage is asked without the lock: the database is not touched until the answer.
    lock.unlock();

    // Listed from "<prefix><account id>": the own names all begin so, and the storage's answer then
    // holds only this account's files and those of ids that begin with it, which the name check drops.
    std::optional<std::vector<std::string>> listed = lister.list(prefix + accountId, now);
    const std::string lowerId = [&] {
        std::string lower = accountId;
        for (char& c : lower)
            c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        return lower;
    }();
    // Storage keys are case-sensitive, so files saved under the lower-case id need a second
    // listing: "Ann1" also asks for "ann1". No key can begin with both spellings, so nothing is
    // listed twice; an id already in lower case skips this, as it would find each key again.
    if (listed && lowerId != accountId) {
        const auto more = lister.list(prefix + lowerId, now);
        // Half a listing would look like a complete one, so a failed second listing discards the
        // first and leads to 502.
        if (!more)
            listed.reset();
        else
            listed->insert(listed->end(), more->begin(), more->end());
    }
    if (!listed)
        return storageRefusal(502, "storage could not be listed");

    nlohmann::ordered_json keys = nlohmann::ordered_json::array();
    nlohmann::ordered_json grants = nlohmann::ordered_json::array();
    for (const std::string& key : *listed) {
        // The length test skips the folder's own key and keeps substr within the key.
        if (key.size() <= prefix.size() ||
            !isOwnFileName(std::string_view(key).substr(prefix.size()), accountId))
            continue;
        keys.push_back(key);
        grants.push_back({{"method", "GET"}, {"key", key}, {"url", signer.presign("GET", key, "", "", now)}});
        // Answers may be deleted after reading, event messages may not: three answer files give
        // six grants, three message files give three.
        if (answers)
            grants.push_back(
                {{"method", "DELETE"}, {"key", key}, {"url", signer.presign("DELETE", key, "", "", now)}});
    }
    return {200,
            {{"code", 200},
             {"result",
              {{"keys", std::move(keys)},
               {"expires", expires},
               {"binds_query", signer.bindsQuery()},
               {"grants", std::move(grants)}}}}};
}

} // namespace velmora::service
