// SPDX-License-Identifier: MIT
#include "engine/net/S3Client.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QElapsedTimer>
#include <QFile>
#include <QLocale>

#include <algorithm>
#include <cctype>

namespace velmora::engine {

namespace {

// Turns bucket operations into signed HTTP requests and hands the answers back as S3Result. Each
// operation describes itself in a Call and passes it to send(), which adds the dates and checksum,
// signs, and only then joins the query to the address. Headers that the signature must cover
// therefore have to be in the Call before send(). Listings and file uploads switch m_loading on
// and off around the request, while the other operations report bytes through m_progress.
constexpr const char* TextType = "text/plain; charset=UTF-8";
constexpr const char* JsonType = "application/json; charset=UTF-8";
constexpr const char* BinaryType = "application/octet-stream; charset=UTF-8";

// Compares without regard to case, as HTTP header names require. The sizes are compared first, so
// std::equal never reads past the shorter name; the unsigned casts are needed because std::tolower
// is undefined for negative values.
bool sameName(const std::string& a, const char* b)
{
    const std::string_view bv(b);
    return a.size() == bv.size() && std::equal(a.begin(), a.end(), bv.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

// The first match wins. A missing header gives an empty string, which is what a listing passes to
// the signer as its content type.
std::string headerValue(const HttpHeaders& headers, const char* name)
{
    for (const auto& [n, v] : headers)
        if (sameName(n, name))
            return v;
    return {};
}

// A header the caller already set stays, whatever its case: "content-type" keeps "Content-Type"
// from being added a second time.
void setDefault(HttpHeaders& headers, const char* name, const std::string& value)
{
    const bool present =
        std::any_of(headers.begin(), headers.end(), [&](const auto& h) { return sameName(h.first, name); });
    if (!present)
        headers.emplace_back(name, value);
}

// Takes the 16 raw digest bytes, not their hex form, and gives 24 characters.
std::string base64Md5(const QByteArray& digest)
{
    return digest.toBase64().toStdString();
}

// The C locale keeps day and month names English on any device. The time must be UTC, since 'GMT'
// is literal text in the pattern and converts nothing.
std::string httpDate()
{
    return QLocale::c()
        .toString(QDateTime::currentDateTimeUtc(), QStringLiteral("ddd, dd MMM yyyy hh:mm:ss 'GMT'"))
        .toStdString();
}

// The values are matched by position, so their order must follow the fields of S3Result.
S3Result fromHttp(HttpResponse&& response)
{
    return S3Result{response.isError, std::move(response.errorMessage), response.status,
                    std::move(response.body), response.savedToFile};
}

} // namespace

struct S3Client::Call {
    std::string method;
    S3Target target;
    std::string query; // appended to the address, never signed
    HttpHeaders headers;
    std::string body;
    std::string bodyFile;
    std::string contentMd5;
    std::string downloadFile;
    bool keepBody = false;
    // Zero or less means the client's own time-out.
    double timeoutMs = 0;
    bool reportsProgress = false;
    HttpRequest::Progress progressOf = HttpRequest::Progress::Download;
    // When unset, the client's own limit applies.
    std::optional<std::int64_t> maxBodyBytes;
};

// HttpClient cannot be copied, so m_http refers to the caller's object, which must outlive this
// client.
S3Client::S3Client(HttpClient& http, const S3Settings& settings)
    : m_http(http)
    , m_endpoint{settings.endpoint, settings.bucket, settings.pathStyle}
    , m_timeoutMs(settings.timeoutMs)
    , m_maxAnswerBytes(settings.maxAnswerBytes)
    , m_signer(settings.accessKeyId, settings.secretAccessKey)
{
}

// Joins the epoch seconds and the milliseconds since the first call, with no separator: 1700000000
// and 1234 give "?17000000001234". Two calls within the same millisecond give the same text.
std::string S3Client::cacheBreaker()
{
    static QElapsedTimer sinceStart = [] {
        QElapsedTimer t;
        t.start();
        return t;
    }();
    return "?" + std::to_string(QDateTime::currentSecsSinceEpoch()) + std::to_string(sinceStart.elapsed());
}

void S3Client::send(Call call, Done done)
{
    // Formatted once and used for both headers and the signature; separate calls could fall on
    // either side of a second and disagree.
    const std::string date = httpDate();
    call.headers.emplace_back("x-amz-date", date);
    call.headers.emplace_back("Date", date);
    if (!call.contentMd5.empty())
        call.headers.emplace_back("Content-MD5", call.contentMd5);

    // Everything to be signed must be in place here. Authorization is appended afterwards, since
    // it is made from this result.
    Sigv2Request toSign{call.method, call.contentMd5, headerValue(call.headers, "Content-Type"),
                        date,        call.headers,    call.target.resource};
    call.headers.emplace_back("Authorization", m_signer.authorization(toSign));

    HttpRequest request;
    request.method = call.method;
    // The signature covered only the resource, so the query can be added now without invalidating
    // it.
    request.url = call.target.url + call.query;
    request.headers = std::move(call.headers);
    request.body = std::move(call.body);
    request.bodyFile = std::move(call.bodyFile);
    request.downloadFile = std::move(call.downloadFile);
    request.keepDownloadedBody = call.keepBody;
    request.timeoutMs = call.timeoutMs > 0 ? call.timeoutMs : m_timeoutMs;
    request.progressOf = call.progressOf;
    // A limit given with the call replaces the client's limit, even when it is the larger one.
    request.maxBodyBytes = call.maxBodyBytes ? call.maxBodyBytes : m_maxAnswerBytes;

    HttpClient::ProgressCallback progress;
    // m_progress is looked up at each report, so a callback changed during a transfer takes effect
    // at once. The lambda holds this client, which must live as long as the request does.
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

void S3Client::list(const S3ListQuery& query, ListDone done)
{
    Call call;
    call.method = "GET";
    call.target = bucketTarget(m_endpoint);
    std::string params = "max-keys=" + std::to_string(query.maxKeys);
    // Slashes are encoded too, unlike in object keys: the prefix "photos/2024/" is sent as
    // "photos%2F2024%2F". Empty parameters are left out altogether.
    if (!query.delimiter.empty())
        params += "&delimiter=" + uriEncode(query.delimiter);
    if (!query.marker.empty())
        params += "&marker=" + uriEncode(query.marker);
    if (!query.prefix.empty())
        params += "&prefix=" + uriEncode(query.prefix);
    call.query = "?" + params;
    if (m_loading)
        m_loading(true);
    send(std::move(call), [this, done = std::move(done)](S3Result result) {
        // Switched off before done runs, so a request started from inside done can switch it on
        // again without this call undoing that.
        if (m_loading)
            m_loading(false);
        std::optional<S3Listing> listing;
        // Only a 200 answer is parsed. If parsing fails, isError and status stay as they were; the
        // empty listing and the error message tell the caller.
        if (!result.isError && result.status == 200) {
            std::string why;
            listing = parseS3Listing(result.body, &why);
            if (!listing)
                result.errorMessage = why;
        }
        done(std::move(result), listing);
    });
}

void S3Client::get(const std::string& key, HttpHeaders headers, Done done,
                   std::optional<std::int64_t> maxBytes)
{
    // Set even though a GET has no body, because send() signs the content type along with the
    // rest.
    setDefault(headers, "Content-Type", TextType);
    Call call{"GET", objectTarget(m_endpoint, key), cacheBreaker(), std::move(headers)};
    call.reportsProgress = true;
    call.maxBodyBytes = maxBytes;
    send(std::move(call), std::move(done));
}

void S3Client::download(const std::string& key, const std::string& localPath, HttpHeaders headers,
                        std::optional<double> timeoutMs, Done done, bool keepBody,
                        std::optional<std::int64_t> maxBytes)
{
    setDefault(headers, "Content-Type", TextType);
    Call call{"GET", objectTarget(m_endpoint, key), cacheBreaker(), std::move(headers)};
    call.downloadFile = localPath;
    call.keepBody = keepBody;
    // No value becomes 0, which send() replaces with the client's time-out.
    call.timeoutMs = timeoutMs.value_or(0);
    call.reportsProgress = true;
    call.maxBodyBytes = maxBytes;
    send(std::move(call), std::move(done));
}

void S3Client::put(const std::string& key, std::string body, HttpHeaders headers, Done done)
{
    setDefault(headers, "Content-Type", JsonType);
    Call call{"PUT", objectTarget(m_endpoint, key), cacheBreaker(), std::move(headers)};
    // Checksum and length are taken while body still holds its bytes; the move into the call
    // further down leaves nothing to measure.
    call.contentMd5 =
        base64Md5(QCryptographicHash::hash(QByteArray::fromStdString(body), QCryptographicHash::Md5));
    call.headers.emplace_back("Content-Length", std::to_string(body.size()));
    call.body = std::move(body);
    call.reportsProgress = true;
    call.progressOf = HttpRequest::Progress::Upload;
    send(std::move(call), std::move(done));
}

void S3Client::putFile(const std::string& key, const std::string& localPath, HttpHeaders headers, Done done)
{
    // The checksum is computed in pieces, so a large file is never read into memory whole.
    QFile file(QString::fromStdString(localPath));
    QCryptographicHash md5(QCryptographicHash::Md5);
    // addData reads from the open file to its end and returns false when reading fails. Either
    // failure calls done before putFile returns, with nothing sent and m_loading untouched.
    if (!file.open(QIODevice::ReadOnly) || !md5.addData(&file)) {
        done(S3Result{true, "cannot read " + localPath + ": " + file.errorString().toStdString()});
        return;
    }
    // Unlike put(), the caller's content type is discarded in any spelling, so exactly one is
    // signed and sent.
    headers.erase(std::remove_if(headers.begin(), headers.end(),
                                 [](const auto& h) { return sameName(h.first, "Content-Type"); }),
                  headers.end());
    headers.emplace_back("Content-Type", BinaryType);
    Call call{"PUT", objectTarget(m_endpoint, key), cacheBreaker(), std::move(headers)};
    call.contentMd5 = base64Md5(md5.result());
    call.headers.emplace_back("Content-Length", std::to_string(file.size()));
    // HttpClient opens the file again by this path, so it must not change until the upload ends:
    // the checksum and length describe what was read here.
    call.bodyFile = localPath;
    // Must come before send(): a file that HttpClient cannot open is reported from inside that
    // call, and the off signal would otherwise arrive first.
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
    // "a.txt" in "docs" gives "docs/a.txt"; with an empty folder the name stands alone, without a
    // leading slash.
    const std::string key = folder.empty() ? name : folder + "/" + name;
    Call call{"DELETE", objectTarget(m_endpoint, key), cacheBreaker(), std::move(headers)};
    // progressOf keeps its default, so the bytes counted are those of the answer.
    call.reportsProgress = true;
    send(std::move(call), std::move(done));
}

} // namespace velmora::engine
