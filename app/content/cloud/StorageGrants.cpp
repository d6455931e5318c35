// SPDX-License-Identifier: MIT
#include "app/content/cloud/StorageGrants.h"

#include "engine/io/JsonBounds.h"

#include <ctime>

namespace velmora::app {

namespace {

using json = nlohmann::ordered_json;

// The space keeps method and key apart, so GET of "shop/a.json" is filed as "GET shop/a.json" and
// a DELETE of the same object gets an entry of its own.
std::string grantKey(const std::string& method, const std::string& key)
{
    return method + " " + key;
}

// The service's answer as the storage's would read: a refusal keeps its status, so that the layers
// above handle it as a refused storage request; an answer without status is a failed transport.
engine::S3Result asStorageAnswer(const engine::HttpResponse& response)
{
    if (response.isError || response.status == 0)
        return {true,
                response.errorMessage.empty() ? "the web service did not answer" : response.errorMessage};
    // A 200 that ends here carried no usable grant or listing. Passing it on as 200 would read as
    // a successful storage request, so it becomes 502; a refusal such as 403 goes through with its
    // status and body.
    return {false, {}, response.status == 200 ? 502 : response.status, response.body};
}

// Takes the "result" object out of the service's answer. A transport error, any status but 200, a
// body that does not parse and a "result" that is not an object all give nullopt, which both
// callers turn into a failure through asStorageAnswer().
std::optional<json> resultOf(const engine::HttpResponse& response)
{
    if (response.isError || response.status != 200)
        return std::nullopt;
    engine::io::JsonParse parsed = engine::io::parseJson(response.body);
    if (!parsed.ok() || !parsed.value.is_object() || !parsed.value.contains("result") ||
        !parsed.value["result"].is_object())
        return std::nullopt;
    return std::move(parsed.value["result"]);
}

// Whole seconds by the device's clock, compared directly with the "expires" values the service
// sends.
std::int64_t now()
{
    return static_cast<std::int64_t>(std::time(nullptr));
}

} // namespace

// The HTTP client is held by reference and must outlive this object. The caller is kept as a
// function, not as a value, so that each request can ask for it afresh.
StorageGrants::StorageGrants(engine::HttpClient& http, std::string serviceUrl,
                             std::function<StorageCaller()> caller, double timeoutMs)
    : m_http(http)
    , m_serviceUrl(std::move(serviceUrl))
    , m_caller(std::move(caller))
    , m_timeoutMs(timeoutMs)
{
}

StorageGrants::~StorageGrants() = default;

engine::HttpRequest StorageGrants::serviceRequest(const std::string& operation, json body) const
{
    // Asked again for every request, so a changed account or shop counts from the next one on.
    // Without a function all four fields are empty.
    const StorageCaller caller = m_caller ? m_caller() : StorageCaller{};
    body["account_id"] = caller.accountId;
    body["device_id"] = caller.deviceId;
    body["shop_id"] = caller.shopId;
    engine::HttpRequest request;
    request.method = "POST";
    // Joined without a separator: the operation brings its own leading "/".
    request.url = m_serviceUrl + operation;
    request.headers = {{"Content-Type", "application/json"}};
    // Before an account has a secret the request goes out without the header rather than with an
    // empty bearer token.
    if (!caller.secret.empty())
        request.headers.emplace_back("Authorization", "Bearer " + caller.secret);
    request.body = body.dump();
    request.timeoutMs = m_timeoutMs;
    request.maxBodyBytes = MaxAnswerBytes;
    return request;
}

// Files the grants of an answer for later presign() calls. Entries near their end are dropped
// first, even when nothing new is kept, so the map sheds old grants on each call.
void StorageGrants::keep(const json& grants, std::int64_t expires, bool bindsQuery)
{
    const std::int64_t at = now();
    // With the margin of 30, a grant expiring at 1000 is dropped from 970 on, the same moment
    // presign() stops using it.
    std::erase_if(m_kept, [at](const auto& entry) { return entry.second.expires - MarginSeconds <= at; });
    // An address whose signature covers its query is used once: it could not be told from a cached
    // answer to the same address.
    if (!grants.is_array() || bindsQuery)
        return;
    for (const json& grant : grants) {
        // Once full, the remaining grants are left out; presign() then asks the service for those
        // keys one at a time.
        if (m_kept.size() >= MostKeptGrants)
            return;
        // A missing field reads as null and fails the string test, so the get calls below cannot
        // throw on a malformed grant; it is skipped and the others still count.
        if (!grant.is_object() || !grant.value("method", json()).is_string() ||
            !grant.value("key", json()).is_string() || !grant.value("url", json()).is_string())
            continue;
        m_kept[grantKey(grant["method"].get<std::string>(), grant["key"].get<std::string>())] = {
            grant["url"].get<std::string>(), expires};
    }
}

// Answers from a kept grant when there is one, otherwise asks the service. With a kept grant
// `done` runs before this call returns, so a caller must be ready for both orders.
void StorageGrants::presign(const Ask& ask, SignDone done)
{
    // A body's grant binds its digest: only requests without a body are signed once for several.
    if (ask.contentMd5.empty()) {
        if (const auto it = m_kept.find(grantKey(ask.method, ask.key));
            it != m_kept.end() && it->second.expires - MarginSeconds > now())
            return done({it->second.url, {}, false});
    }
    json wanted = {{"method", ask.method}, {"key", ask.key}};
    if (!ask.contentMd5.empty())
        wanted["content_md5"] = ask.contentMd5;
    if (!ask.contentType.empty())
        wanted["content_type"] = ask.contentType;
    ++m_grantRequests;
    // `ask` is captured by copy because the reference may be gone when the answer arrives; the
    // guard is there because the handler uses members of this object.
    m_http.send(serviceRequest("/StorageGrant", {{"requests", json::array({wanted})}}),
                m_lifetime.guard([this, ask, done = std::move(done)](engine::HttpResponse response) {
                    const std::optional<json> result = resultOf(response);
                    const json* grant = nullptr;
                    // One request was sent, so exactly one grant is expected; any other number is
                    // handled as a failure.
                    if (result && result->contains("grants") && (*result)["grants"].is_array() &&
                        (*result)["grants"].size() == 1)
                        grant = &(*result)["grants"][0];
                    if (!grant || !grant->is_object() || !grant->value("url", json()).is_string())
                        return done({std::nullopt, asStorageAnswer(response)});
                    const bool bindsQuery = result->value("binds_query", false);
                    if (ask.contentMd5.empty())
                        keep((*result)["grants"], result->value("expires", std::int64_t{0}), bindsQuery);
                    done({(*grant)["url"].get<std::string>(), {}, bindsQuery});
                }));
}

// Only the prefix goes to the service; marker and maxKeys are applied here to its full answer.
// Pages join up without gaps only if the keys come in ascending byte order.
void StorageGrants::list(const engine::S3ListQuery& query, ListDone done)
{
    ++m_listRequests;
    m_http.send(serviceRequest("/StorageList", {{"prefix", query.prefix}}),
                m_lifetime.guard([this, maxKeys = query.maxKeys, prefix = query.prefix, marker = query.marker,
                                  done = std::move(done)](engine::HttpResponse response) {
                    const std::optional<json> result = resultOf(response);
                    if (!result || !result->contains("keys") || !(*result)["keys"].is_array())
                        return done(asStorageAnswer(response), std::nullopt);
                    engine::S3Listing listing;
                    listing.prefix = prefix;
                    for (const json& key : (*result)["keys"]) {
                        // The service answers every key at once: a later page is what follows the marker.
                        if (!key.is_string() || (!marker.empty() && key.get<std::string>() <= marker))
                            continue;
                        // Tested only when a further key has passed the marker, so a list that
                        // just fits is not truncated. With maxKeys 2 and keys a, b, c the first
                        // page is a, b and truncated; marker b then gives c alone.
                        if (static_cast<int>(listing.contents.size()) >= maxKeys) {
                            listing.isTruncated = true;
                            break;
                        }
                        listing.contents.push_back({key.get<std::string>()});
                    }
                    // Kept before `done` runs, so that a read started from within it already finds
                    // its grant.
                    keep(result->value("grants", json::array()), result->value("expires", std::int64_t{0}),
                         result->value("binds_query", false));
                    done({false, {}, 200, {}}, listing);
                }));
}

} // namespace velmora::app
