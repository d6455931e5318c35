// SPDX-License-Identifier: MIT
#include "shop/S3ContentStore.h"

#include "engine/net/HttpClient.h"
#include "engine/net/S3Client.h"
#include "engine/net/S3Listing.h"
#include "engine/runtime/Runtime.h"
#include "shop/EventLoopWait.h"

#include <optional>

namespace velmora::shop {

namespace {

// Archives of pictures can be large: give each request the time a slow uplink needs.
constexpr double RequestTimeoutMs = 300000;

// The access header is sent only for public objects; otherwise the request says nothing about
// access.
engine::HttpHeaders headersFor(const PutOptions& options)
{
    engine::HttpHeaders headers{{"Content-Type", options.contentType}};
    if (options.publicRead)
        headers.emplace_back("x-amz-acl", "public-read");
    return headers;
}

// Also serves answers that did arrive but with an unwanted status: with isError false and status
// 403 it gives "the storage answered HTTP 403".
std::string failureOf(const engine::S3Result& result)
{
    if (result.isError)
        return result.errorMessage.empty() ? "no answer from the storage" : result.errorMessage;
    return "the storage answered HTTP " + std::to_string(result.status);
}

StoreResult putResult(const engine::S3Result& result)
{
    if (result.isError || result.status != 200)
        return StoreResult::failure(failureOf(result));
    return {true, false, {}, {}};
}

} // namespace

// Each layer is built on the one before: runtime, HTTP client, S3 client. Members are initialised
// in the order of their declaration, so m_runtime must be declared before m_http, which
// dereferences it.
S3ContentStore::S3ContentStore(const StorageConfig& config)
    : m_runtime(std::make_unique<engine::Runtime>())
    , m_http(std::make_unique<engine::HttpClient>(*m_runtime))
{
    engine::S3Settings settings;
    settings.bucket = config.bucket;
    settings.accessKeyId = config.accessKeyId;
    settings.secretAccessKey = config.secretAccessKey;
    settings.endpoint = config.endpoint;
    settings.pathStyle = config.protocol.pathStyle;
    settings.signature = config.protocol.signature;
    settings.region = config.protocol.region;
    settings.timeoutMs = RequestTimeoutMs;
    m_s3 = std::make_unique<engine::S3Client>(*m_http, settings);
}

// Defaulted here, where the engine types are complete, as deleting them through unique_ptr
// requires.
S3ContentStore::~S3ContentStore() = default;

// Turns a callback request into a blocking call. The local answer can be captured by reference
// because waitUntilFinished returns only after finish is called; a start that drops its callback
// would therefore wait for ever.
engine::S3Result S3ContentStore::wait(const Start& start)
{
    engine::S3Result answer;
    waitUntilFinished(*m_runtime, [&](std::function<void()> finish) {
        start([&answer, finish = std::move(finish)](const engine::S3Result& result) {
            // Copied before finish(), which ends the wait and lets the caller read it.
            answer = result;
            finish();
        });
    });
    return answer;
}

StoreResult S3ContentStore::get(const std::string& key)
{
    const engine::S3Result result = wait([&](auto done) { m_s3->get(key, {}, std::move(done)); });
    if (!result.isError && result.status == 200)
        return {true, true, result.body, {}};
    // A missing object is an answer, not a failure, so callers must look at found as well as ok.
    if (!result.isError && result.status == 404)
        return {true, false, {}, {}};
    return StoreResult::failure(failureOf(result));
}

StoreResult S3ContentStore::put(const std::string& key, const std::string& body, const PutOptions& options)
{
    return putResult(wait([&](auto done) { m_s3->put(key, body, headersFor(options), std::move(done)); }));
}

StoreResult S3ContentStore::putFile(const std::string& key, const std::filesystem::path& file,
                                    const PutOptions& options)
{
    return putResult(
        wait([&](auto done) { m_s3->putFile(key, file.string(), headersFor(options), std::move(done)); }));
}

} // namespace velmora::shop

namespace velmora::shop {

ListResult S3ContentStore::list(const std::string& prefix)
{
    ListResult listed;
    engine::S3ListQuery query;
    // With the delimiter, keys that have a further "/" after the prefix are grouped by the storage
    // and do not appear among the contents.
    query.delimiter = "/";
    query.prefix = prefix;
    // A listing that says it is truncated but gives no way on would loop for ever.
    for (;;) {
        // wait() carries only the S3Result, so the parsed listing is passed out through this
        // variable, set before done. It starts empty for each page.
        std::optional<engine::S3Listing> page;
        const engine::S3Result result = wait([&](auto done) {
            m_s3->list(query, [&page, done = std::move(done)](engine::S3Result answer,
                                                              const std::optional<engine::S3Listing>& got) {
                page = got;
                done(std::move(answer));
            });
        });
        // A failure on a later page discards the keys gathered so far: callers get the whole
        // listing or an error.
        if (result.isError || result.status != 200)
            return {false, {}, failureOf(result)};
        if (!page)
            return {false, {}, "the storage's listing cannot be read: " + result.errorMessage};
        for (const engine::S3ListEntry& entry : page->contents) {
            // An object named exactly like the prefix stands for the folder itself and is left
            // out. Keys and tags are pushed together so that their indexes keep matching.
            if (entry.key != prefix) {
                listed.keys.push_back(entry.key);
                listed.tags.push_back(entry.etag);
            }
        }
        if (!page->isTruncated)
            break;
        // Without a marker from the storage, the last key of the page serves: after a page ending
        // in "a/3" the next request starts behind "a/3". A truncated page with neither ends in the
        // error below, as does a marker equal to the one just used.
        const std::string next = !page->nextMarker.empty()
                                     ? page->nextMarker
                                     : (page->contents.empty() ? "" : page->contents.back().key);
        if (next.empty() || next == query.marker)
            return {false, {}, "the storage gave a truncated listing without a marker"};
        query.marker = next;
    }
    listed.ok = true;
    return listed;
}

StoreResult S3ContentStore::remove(const std::string& key)
{
    const engine::S3Result result = wait([&](auto done) { m_s3->remove(key, {}, std::move(done)); });
    // Accepting 404 lets a removal be repeated without an error.
    if (!result.isError && (result.status == 204 || result.status == 200 || result.status == 404))
        return {true, false, {}, {}};
    return StoreResult::failure(failureOf(result));
}

} // namespace velmora::shop
