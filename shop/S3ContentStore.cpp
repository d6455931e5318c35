// SPDX-License-Identifier: MIT
#include "shop/S3ContentStore.h"

#include "engine/net/HttpClient.h"
#include "engine/net/S3Client.h"
#include "engine/runtime/Runtime.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>

namespace velmora::shop {

namespace {

// Archives of pictures can be large: give each request the time a slow uplink needs.
constexpr double RequestTimeoutMs = 300000;

engine::HttpHeaders headersFor(const PutOptions& options)
{
    engine::HttpHeaders headers{{"Content-Type", options.contentType}};
    if (options.publicRead)
        headers.emplace_back("x-amz-acl", "public-read");
    return headers;
}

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

S3ContentStore::S3ContentStore(const StorageConfig& config)
    : m_runtime(std::make_unique<engine::Runtime>())
    , m_http(std::make_unique<engine::HttpClient>(*m_runtime))
{
    engine::S3Settings settings;
    settings.bucket = config.bucket;
    settings.accessKeyId = config.accessKeyId;
    settings.secretAccessKey = config.secretAccessKey;
    settings.endpoint = config.endpoint;
    settings.timeoutMs = RequestTimeoutMs;
    m_s3 = std::make_unique<engine::S3Client>(*m_http, settings);
}

S3ContentStore::~S3ContentStore() = default;

engine::S3Result S3ContentStore::wait(const Start& start)
{
    QEventLoop loop;
    engine::S3Result answer;
    bool finished = false;
    start([&](const engine::S3Result& result) {
        answer = result;
        finished = true;
        loop.quit();
    });
    if (finished)
        return answer;
    // Time-outs run on the engine clock: move it with wall time while the loop waits.
    QElapsedTimer wall;
    wall.start();
    double last = 0;
    QTimer tick;
    QObject::connect(&tick, &QTimer::timeout, [&] {
        const auto now = static_cast<double>(wall.elapsed());
        m_runtime->advance(now - last);
        last = now;
    });
    tick.start(10);
    loop.exec();
    return answer;
}

StoreResult S3ContentStore::get(const std::string& key)
{
    const engine::S3Result result = wait([&](auto done) { m_s3->get(key, {}, std::move(done)); });
    if (!result.isError && result.status == 200)
        return {true, true, result.body, {}};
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
