// SPDX-License-Identifier: MIT
#include "engine/net/S3Client.h"

#include "engine/net/HeaderText.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QElapsedTimer>
#include <QFile>
#include <QLocale>

#include <algorithm>
#include <iterator>

namespace velmora::engine {

namespace {

constexpr const char* TextType = "text/plain; charset=UTF-8";
constexpr const char* JsonType = "application/json; charset=UTF-8";
constexpr const char* BinaryType = "application/octet-stream; charset=UTF-8";

// The first matching header wins; a missing one reads as empty.
std::string headerValue(const HttpHeaders& headers, const char* name)
{
    for (const auto& [n, v] : headers)
        if (sameHeaderName(n, name))
            return v;
    return {};
}

// A header the caller already gave stays as it is, even when its value is empty.
void setDefault(HttpHeaders& headers, const char* name, const std::string& value)
{
    const bool present = std::any_of(headers.begin(), headers.end(),
                                     [&](const auto& h) { return sameHeaderName(h.first, name); });
    if (!present)
        headers.emplace_back(name, value);
}

// Takes the raw 16 digest bytes, not their hex form, as Content-MD5 requires.
std::string base64Md5(const QByteArray& digest)
{
    return digest.toBase64().toStdString();
}

// The C locale keeps day and month names English on every system. "GMT" is literal text, so `now`
// must already be in UTC.
std::string httpDate(const QDateTime& now)
{
    return QLocale::c().toString(now, QStringLiteral("ddd, dd MMM yyyy hh:mm:ss 'GMT'")).toStdString();
}

// "T" and "Z" are literals too: nothing is converted here, and `now` must be in UTC.
std::string amzDate(const QDateTime& now)
{
    return now.toString(QStringLiteral("yyyyMMdd'T'HHmmss'Z'")).toStdString();
}

// A file's digests in one pass, in pieces, so a large file is never read into memory whole.
struct FileDigests {
    QByteArray md5;
    std::string sha256Hex; ///< only when asked for
};

// Reads from the file's current position to its end in 64 KiB pieces and feeds each piece to the
// hashes. A read error gives nullopt, never the digest of a partial file; an empty file gives the
// digests of no data.
std::optional<FileDigests> digestsOf(QFile& file, bool withSha256)
{
    QCryptographicHash md5(QCryptographicHash::Md5);
    QCryptographicHash sha256(QCryptographicHash::Sha256);
    QByteArray piece(64 * 1024, Qt::Uninitialized);
    for (;;) {
        const qint64 got = file.read(piece.data(), piece.size());
        if (got < 0)
            return std::nullopt;
        if (got == 0)
            break;
        // Only the bytes just read are hashed, since the last piece is usually shorter than the
        // buffer.
        const QByteArrayView view(piece.constData(), got);
        md5.addData(view);
        if (withSha256)
            sha256.addData(view);
    }
    return FileDigests{md5.result(), withSha256 ? sha256.result().toHex().toStdString() : std::string()};
}

// The fields are filled by position, so their order must match the declaration of S3Result.
S3Result fromHttp(HttpResponse&& response)
{
    return S3Result{response.isError, std::move(response.errorMessage), response.status,
                    std::move(response.body), response.savedToFile};
}

} // namespace

// One request on its way from a public method through signing to transmit(). The object methods
// fill the first five members by position, so those must keep their order; the rest are set by
// name where needed.
struct S3Client::Call {
    std::string method;
    S3Target target;
    std::string key;   // the object's key; empty for a listing
    std::string query; // "?..." appended to the address; signed by version 4 only
    HttpHeaders headers;
    std::string body;
    std::string bodyFile;
    std::string contentMd5;
    std::string contentSha256; // hex; set for a streamed body, which version 4 cannot hash itself
    std::string downloadFile;
    bool keepBody = false;
    // Zero means the client's own time-out, which transmit() puts in.
    double timeoutMs = 0;
    bool reportsProgress = false;
    HttpRequest::Progress progressOf = HttpRequest::Progress::Download;
    std::optional<std::int64_t> maxBodyBytes;
};

S3Client::S3Client(HttpClient& http, const S3Settings& settings)
    : m_http(http)
    , m_endpoint{settings.endpoint, settings.bucket, settings.pathStyle}
    , m_timeoutMs(settings.timeoutMs)
    , m_maxAnswerBytes(settings.maxAnswerBytes)
    , m_sigv2(settings.accessKeyId, settings.secretAccessKey)
{
    // Whether m_sigv4 holds a signer is the switch between the versions: send() picks the
    // signature by it, and putFile() computes a SHA-256 only when it is set.
    if (settings.signature == S3Signature::V4)
        m_sigv4.emplace(settings.accessKeyId, settings.secretAccessKey, settings.region);
}

// Joins the seconds of the clock with the milliseconds since the first call, so requests within
// one second still get different addresses. At second 1000 and 250 ms elapsed the result is
// "?1000250".
std::string S3Client::cacheBreaker()
{
    static QElapsedTimer sinceStart = [] {
        QElapsedTimer t;
        t.start();
        return t;
    }();
    return "?" + std::to_string(QDateTime::currentSecsSinceEpoch()) + std::to_string(sinceStart.elapsed());
}

// Expects Content-Type among the headers already if one is to be signed. The query is left out of
// the signature, so list parameters and the cache breaker travel unsigned.
void S3Client::signV2(Call& call, const QDateTime& now) const
{
    // One string serves both date headers and the signed text, so the three cannot differ.
    const std::string date = httpDate(now);
    call.headers.emplace_back("x-amz-date", date);
    call.headers.emplace_back("Date", date);
    if (!call.contentMd5.empty())
        call.headers.emplace_back("Content-MD5", call.contentMd5);

    Sigv2Request toSign{call.method, call.contentMd5, headerValue(call.headers, "Content-Type"),
                        date,        call.headers,    call.target.resource};
    // Added last, as a signature cannot cover the header that carries it.
    call.headers.emplace_back("Authorization", m_sigv2.authorization(toSign));
}

// Needs m_sigv4 to be set, and contentSha256 to be filled when the body comes from a file. All
// headers to be signed must be in the call before the copy below; Authorization follows after it.
void S3Client::signV4(Call& call, const QDateTime& now) const
{
    // An empty body is hashed too, so requests such as GET and DELETE also carry a payload hash.
    const std::string payloadHash =
        call.bodyFile.empty() ? Sigv4Signer::sha256Hex(call.body) : call.contentSha256;
    // Host is set here rather than left to the transport, so the host signed is the host sent.
    call.headers.emplace_back("Host", call.target.host);
    call.headers.emplace_back("x-amz-date", amzDate(now));
    call.headers.emplace_back("x-amz-content-sha256", payloadHash);
    if (!call.contentMd5.empty())
        call.headers.emplace_back("Content-MD5", call.contentMd5);

    // Every header is signed but the length, which proxies and the transport may rewrite.
    Sigv4Request toSign{call.method,
                        call.target.path,
                        call.query.empty() ? std::string() : call.query.substr(1),
                        {},
                        payloadHash};
    std::copy_if(call.headers.begin(), call.headers.end(), std::back_inserter(toSign.headers),
                 [](const auto& h) { return !sameHeaderName(h.first, "Content-Length"); });
    call.headers.emplace_back("Authorization", m_sigv4->authorization(toSign));
}

// Every request except a delegate's listing passes through here. Signing comes last before
// transmit(), because a later change to a signed header or address would invalidate the signature.
void S3Client::send(Call call, Done done)
{
    if (m_delegate)
        return sendDelegated(std::move(call), std::move(done));
    // A single reading of the clock, in UTC as the date formats require.
    const QDateTime now = QDateTime::currentDateTimeUtc();
    if (m_sigv4)
        signV4(call, now);
    else
        signV2(call, now);
    transmit(std::move(call), std::move(done));
}

void S3Client::sendDelegated(Call call, Done done)
{
    // A request without a body sends no Content-Type: the signature made elsewhere binds the type
    // the request carries, and the delegate is told only of a body's.
    const bool hasBody = !call.body.empty() || !call.bodyFile.empty() || call.method == "PUT";
    if (!hasBody)
        call.headers.erase(
            std::remove_if(call.headers.begin(), call.headers.end(),
                           [](const auto& h) { return sameHeaderName(h.first, "Content-Type"); }),
            call.headers.end());
    // signV2() and signV4() add this header themselves, but neither runs for a delegated request.
    if (!call.contentMd5.empty())
        call.headers.emplace_back("Content-MD5", call.contentMd5);
    const S3Delegate::Ask ask{call.method, call.key, call.contentMd5,
                              hasBody ? headerValue(call.headers, "Content-Type") : std::string()};
    // The call moves into the callback and waits there until the delegate answers, so the delegate
    // may reply later. `this` is captured as well, so the client must still exist by then.
    m_delegate->presign(
        ask, [this, call = std::move(call), done = std::move(done)](S3Delegate::Signed signedUrl) mutable {
            // Without an address nothing is sent, and the delegate's refusal becomes the result.
            if (!signedUrl.url)
                return done(std::move(signedUrl.refused));
            // The signed address has a query already: the cache-defeating one follows it, unless the
            // signature covers the query, whose signing time then makes each address new.
            call.target.url = *signedUrl.url;
            if (signedUrl.bindsQuery)
                call.query.clear();
            else if (!call.query.empty())
                call.query = "&" + call.query.substr(1);
            transmit(std::move(call), std::move(done));
        });
}

// Hands the finished call to the HTTP client. Address and headers pass through unchanged, since
// they may be covered by a signature.
void S3Client::transmit(Call call, Done done)
{
    HttpRequest request;
    request.method = call.method;
    request.url = call.target.url + call.query;
    request.headers = std::move(call.headers);
    request.body = std::move(call.body);
    request.bodyFile = std::move(call.bodyFile);
    request.downloadFile = std::move(call.downloadFile);
    request.keepDownloadedBody = call.keepBody;
    // A time-out of zero or less falls back to the one from the settings.
    request.timeoutMs = call.timeoutMs > 0 ? call.timeoutMs : m_timeoutMs;
    request.progressOf = call.progressOf;
    // The call's own limit takes precedence over the one from the settings.
    request.maxBodyBytes = call.maxBodyBytes ? call.maxBodyBytes : m_maxAnswerBytes;

    HttpClient::ProgressCallback progress;
    // m_progress is looked up at each report rather than copied, so a callback replaced during a
    // transfer takes effect at once.
    if (call.reportsProgress)
        progress = [this](std::int64_t doneBytes, std::int64_t total) {
            if (m_progress)
                m_progress(doneBytes, total);
        };
    m_http.send(
        std::move(request),
        [done = std::move(done)](HttpResponse response) { done(fromHttp(std::move(response))); },
        std::move(progress));
}

// Brackets the request with m_loading(true) and m_loading(false), and turns the XML or other body
// of a 200 answer into a listing through parseS3Listing(). With a delegate the listing arrives
// ready made.
void S3Client::list(const S3ListQuery& query, ListDone done)
{
    Call call;
    call.method = "GET";
    call.target = bucketTarget(m_endpoint);
    std::string params = "max-keys=" + std::to_string(query.maxKeys);
    // Slashes are encoded here, unlike in object keys: prefix "a/b" is sent as "prefix=a%2Fb".
    // Empty parameters are left out altogether.
    if (!query.delimiter.empty())
        params += "&delimiter=" + uriEncode(query.delimiter);
    if (!query.marker.empty())
        params += "&marker=" + uriEncode(query.marker);
    if (!query.prefix.empty())
        params += "&prefix=" + uriEncode(query.prefix);
    call.query = "?" + params;
    if (m_loading)
        m_loading(true);
    if (m_delegate) {
        m_delegate->list(
            query, [this, done = std::move(done)](S3Result result, const std::optional<S3Listing>& listing) {
                if (m_loading)
                    m_loading(false);
                done(std::move(result), listing);
            });
        return;
    }
    send(std::move(call), [this, done = std::move(done)](S3Result result) {
        // Loading ends before `done` runs, so a further request started from `done` can raise it
        // again without being cancelled out.
        if (m_loading)
            m_loading(false);
        // Stays empty on a transport error, on any status but 200 and on a body that does not
        // parse. In the last case errorMessage says why while isError remains false, so callers
        // should test the listing itself.
        std::optional<S3Listing> listing;
        if (!result.isError && result.status == 200) {
            std::string why;
            listing = parseS3Listing(result.body, &why);
            if (!listing)
                result.errorMessage = why;
        }
        done(std::move(result), listing);
    });
}

// The answer stays in memory. Without maxBytes the limit from the settings applies.
void S3Client::get(const std::string& key, HttpHeaders headers, Done done,
                   std::optional<std::int64_t> maxBytes)
{
    setDefault(headers, "Content-Type", TextType);
    Call call{"GET", objectTarget(m_endpoint, key), key, cacheBreaker(), std::move(headers)};
    call.reportsProgress = true;
    call.maxBodyBytes = maxBytes;
    send(std::move(call), std::move(done));
}

// Works like get() but streams a 200 answer into localPath; keepBody also returns the content in
// the result.
void S3Client::download(const std::string& key, const std::string& localPath, HttpHeaders headers,
                        std::optional<double> timeoutMs, Done done, bool keepBody,
                        std::optional<std::int64_t> maxBytes)
{
    setDefault(headers, "Content-Type", TextType);
    Call call{"GET", objectTarget(m_endpoint, key), key, cacheBreaker(), std::move(headers)};
    call.downloadFile = localPath;
    call.keepBody = keepBody;
    // No value becomes 0, which transmit() replaces with the default time-out.
    call.timeoutMs = timeoutMs.value_or(0);
    call.reportsProgress = true;
    call.maxBodyBytes = maxBytes;
    send(std::move(call), std::move(done));
}

void S3Client::put(const std::string& key, std::string body, HttpHeaders headers, Done done)
{
    setDefault(headers, "Content-Type", JsonType);
    Call call{"PUT", objectTarget(m_endpoint, key), key, cacheBreaker(), std::move(headers)};
    // Digest and length are both taken before the body is moved into the call; afterwards `body`
    // no longer holds the content.
    call.contentMd5 =
        base64Md5(QCryptographicHash::hash(QByteArray::fromStdString(body), QCryptographicHash::Md5));
    call.headers.emplace_back("Content-Length", std::to_string(body.size()));
    call.body = std::move(body);
    call.reportsProgress = true;
    call.progressOf = HttpRequest::Progress::Upload;
    send(std::move(call), std::move(done));
}

// Reads the file twice: here for its digests and length, then again while the HTTP client streams
// it from the path. The file must stay unchanged in between, or its content will not match the
// headers sent.
void S3Client::putFile(const std::string& key, const std::string& localPath, HttpHeaders headers, Done done)
{
    QFile file(QString::fromStdString(localPath));
    // Failing to open and failing to read both end as nullopt. SHA-256 is computed only for
    // version 4, which signs it.
    const std::optional<FileDigests> digests =
        file.open(QIODevice::ReadOnly) ? digestsOf(file, m_sigv4.has_value()) : std::nullopt;
    if (!digests) {
        // Reports before returning, and before loading is raised, so no m_loading(false) is owed
        // on this path.
        done(S3Result{true, "cannot read " + localPath + ": " + file.errorString().toStdString()});
        return;
    }
    // A type given by the caller is replaced here, whereas put() keeps it. Removing it first
    // avoids sending the header twice.
    headers.erase(std::remove_if(headers.begin(), headers.end(),
                                 [](const auto& h) { return sameHeaderName(h.first, "Content-Type"); }),
                  headers.end());
    headers.emplace_back("Content-Type", BinaryType);
    Call call{"PUT", objectTarget(m_endpoint, key), key, cacheBreaker(), std::move(headers)};
    call.contentMd5 = base64Md5(digests->md5);
    call.contentSha256 = digests->sha256Hex;
    call.headers.emplace_back("Content-Length", std::to_string(file.size()));
    call.bodyFile = localPath;
    if (m_loading)
        m_loading(true);
    send(std::move(call), [this, done = std::move(done)](S3Result result) {
        if (m_loading)
            m_loading(false);
        done(std::move(result));
    });
}

void S3Client::remove(const std::string& name, const std::string& folder, Done done)
{
    HttpHeaders headers{{"Content-Type", JsonType}};
    // Folder "docs" and name "a.txt" give "docs/a.txt"; an empty folder adds no slash, as a
    // leading one would name a different object.
    const std::string key = folder.empty() ? name : folder + "/" + name;
    Call call{"DELETE", objectTarget(m_endpoint, key), key, cacheBreaker(), std::move(headers)};
    call.reportsProgress = true;
    send(std::move(call), std::move(done));
}

} // namespace velmora::engine
