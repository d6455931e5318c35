// SPDX-License-Identifier: MIT
#include "engine/net/HttpClient.h"

#include "engine/io/AtomicFile.h"

#include <QFile>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QUrl>

#include <algorithm>
#include <optional>

namespace velmora::engine {

namespace {

constexpr qint64 MaxReservation = qint64(256) << 20;
// What Qt may buffer of a download into a file before we write it out: without a bound its reply
// buffer grows as fast as the peer sends, beside what has already gone to the file.
constexpr qint64 DownloadReadBuffer = qint64(1) << 20;

} // namespace

struct HttpClient::Pending {
    QNetworkReply* reply = nullptr;
    Completion done;
    ProgressCallback progress;
    TimerId timer = 0;
    double timeoutMs = 0;
    bool timedOut = false;
    std::string downloadPath;
    bool decided = false; // whether the answer goes to the file has been settled
    bool keepBody = false;
    // Not synced before its rename, which alone is atomic: syncing a large object would cost more
    // than the transfer, and a mirror copy can always be fetched again.
    std::unique_ptr<io::AtomicFileWriter> download;
    std::string writeError;
    std::unique_ptr<QFile> upload;
    std::string body;
    std::optional<std::int64_t> maxBodyBytes;
    std::int64_t received = 0;
    bool tooLarge = false;

    ~Pending()
    {
        if (reply) {
            QObject::disconnect(reply, nullptr, nullptr, nullptr);
            reply->abort();
            reply->deleteLater();
        }
    }
};

namespace {

int statusOf(QNetworkReply* reply)
{
    const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    return status.isValid() ? status.toInt() : 0;
}

// Errors that Qt derives from an HTTP status (4xx as 2xx codes, 5xx as 4xx codes) are answers, not
// transport failures; the status tells the caller what happened.
bool isTransportFailure(QNetworkReply::NetworkError error)
{
    if (error == QNetworkReply::NoError)
        return false;
    const int code = static_cast<int>(error);
    return !((code >= 200 && code < 300) || (code >= 400 && code < 500));
}

} // namespace

HttpClient::HttpClient(Runtime& runtime)
    : m_runtime(runtime)
{
}

HttpClient::~HttpClient()
{
    for (auto& [id, pending] : m_pending)
        m_runtime.cancelTimer(pending->timer);
    m_pending.clear();
}

HttpRequestId HttpClient::send(HttpRequest request, Completion done, ProgressCallback progress)
{
    const HttpRequestId id = m_nextId++;
    auto pending = std::make_unique<Pending>();
    pending->done = std::move(done);
    pending->progress = std::move(progress);
    pending->timeoutMs = request.timeoutMs;
    pending->downloadPath = request.downloadFile;
    pending->keepBody = request.keepDownloadedBody;
    pending->maxBodyBytes = request.maxBodyBytes;

    QNetworkRequest qrequest(QUrl::fromEncoded(QByteArray::fromStdString(request.url), QUrl::StrictMode));
    for (const auto& [name, value] : request.headers)
        qrequest.setRawHeader(QByteArray::fromStdString(name), QByteArray::fromStdString(value));
    // Bodies arrive as the server stored them: the progress counts and the file are the real bytes.
    qrequest.setRawHeader("Accept-Encoding", "identity");

    const QByteArray verb = QByteArray::fromStdString(request.method);
    QNetworkReply* reply = nullptr;
    QNetworkAccessManager& manager = this->manager();
    if (!request.bodyFile.empty()) {
        pending->upload = std::make_unique<QFile>(QString::fromStdString(request.bodyFile));
        if (!pending->upload->open(QIODevice::ReadOnly)) {
            HttpResponse failed;
            failed.isError = true;
            failed.errorMessage =
                "cannot read " + request.bodyFile + ": " + pending->upload->errorString().toStdString();
            pending->done(failed);
            return id;
        }
        reply = manager.sendCustomRequest(qrequest, verb, pending->upload.get());
    } else if (verb == "GET") {
        reply = manager.get(qrequest);
    } else if (verb == "DELETE" && request.body.empty()) {
        reply = manager.deleteResource(qrequest);
    } else if (verb == "HEAD") {
        reply = manager.head(qrequest);
    } else {
        reply = manager.sendCustomRequest(qrequest, verb, QByteArray::fromStdString(request.body));
    }
    pending->reply = reply;
    if (!request.downloadFile.empty())
        reply->setReadBufferSize(DownloadReadBuffer);

    QObject::connect(reply, &QNetworkReply::readyRead, reply, [this, id] { onReadyRead(id); });
    QObject::connect(reply, &QNetworkReply::finished, reply, [this, id] { onFinished(id); });
    if (pending->progress) {
        const auto report = [this, id](qint64 doneBytes, qint64 total) {
            auto it = m_pending.find(id);
            if (it != m_pending.end() && it->second->progress && doneBytes > 0)
                it->second->progress(doneBytes, total);
        };
        if (request.progressOf == HttpRequest::Progress::Upload)
            QObject::connect(reply, &QNetworkReply::uploadProgress, reply, report);
        else
            QObject::connect(reply, &QNetworkReply::downloadProgress, reply, report);
    }
    pending->timer = m_runtime.performWithDelay(request.timeoutMs, [this, id] { onTimeout(id); });
    m_pending.emplace(id, std::move(pending));
    return id;
}

void HttpClient::cancel(HttpRequestId id)
{
    if (auto pending = take(id))
        m_runtime.cancelTimer(pending->timer);
}

std::unique_ptr<HttpClient::Pending> HttpClient::take(HttpRequestId id)
{
    auto it = m_pending.find(id);
    if (it == m_pending.end())
        return nullptr;
    auto pending = std::move(it->second);
    m_pending.erase(it);
    return pending;
}

void HttpClient::onReadyRead(HttpRequestId id)
{
    auto it = m_pending.find(id);
    if (it == m_pending.end())
        return;
    Pending& p = *it->second;
    if (p.tooLarge)
        return;
    if (!p.decided) {
        p.decided = true;
        // The peer's own word is enough to refuse: nothing is opened, reserved or read.
        const qint64 announced = p.reply->header(QNetworkRequest::ContentLengthHeader).toLongLong();
        if (p.maxBodyBytes && announced > *p.maxBodyBytes) {
            p.tooLarge = true;
            p.reply->abort();
            return;
        }
        // Only a complete 200 answer replaces the file; a file that cannot be opened keeps the answer
        // in memory, so the caller still has the content.
        if (!p.downloadPath.empty() && statusOf(p.reply) == 200) {
            auto file = std::make_unique<io::AtomicFileWriter>(p.downloadPath, io::Durability::Recreatable);
            if (!file->open())
                p.download = std::move(file);
        }
        // Room for the whole body at once: growing it step by step would copy it on the way. The
        // length is the peer's word, so it reserves no more than a sane amount.
        const qint64 length = p.reply->header(QNetworkRequest::ContentLengthHeader).toLongLong();
        if ((!p.download || p.keepBody) && length > 0)
            p.body.reserve(static_cast<std::size_t>(std::min<qint64>(length, MaxReservation)));
    }
    const QByteArray chunk = p.reply->readAll();
    p.received += chunk.size();
    if (p.maxBodyBytes && p.received > *p.maxBodyBytes) {
        // The length was missing or wrong: the body stops here, and what came is dropped.
        p.tooLarge = true;
        p.body.clear();
        p.body.shrink_to_fit();
        p.download.reset();
        p.reply->abort();
        return;
    }
    if (!p.download || p.keepBody)
        p.body.append(chunk.constData(), static_cast<std::size_t>(chunk.size()));
    if (!p.download)
        return;
    if (p.writeError.empty()) {
        if (auto error = p.download->write(
                std::string_view(chunk.constData(), static_cast<std::size_t>(chunk.size())))) {
            p.writeError = *error;
            p.reply->abort();
        }
    }
}

void HttpClient::onTimeout(HttpRequestId id)
{
    auto it = m_pending.find(id);
    if (it == m_pending.end())
        return;
    it->second->timer = 0;
    it->second->timedOut = true;
    it->second->reply->abort();
    // The connection that swallowed the request may still be open, and Qt may queue the next request
    // behind it (an aborted upload is even sent again from its closed body, and stalls there): later
    // requests go over fresh connections. Requests still running keep theirs until they end.
    // A second time-out before the next request finds the connections already set aside.
    if (m_manager)
        m_retired.push_back(std::move(m_manager));
    releaseRetired();
}

QNetworkAccessManager& HttpClient::manager()
{
    // Made at the first request: most clients exist from start-up on and send nothing for a while.
    if (!m_manager) {
        m_manager = std::make_unique<QNetworkAccessManager>();
        // A redirect would carry a signature made for another resource; callers see the status instead.
        m_manager->setRedirectPolicy(QNetworkRequest::ManualRedirectPolicy);
    }
    return *m_manager;
}

void HttpClient::releaseRetired()
{
    if (!m_pending.empty())
        return;
    // Later, since the reply being finished belongs to one of them.
    for (auto& manager : m_retired)
        manager.release()->deleteLater();
    m_retired.clear();
}

void HttpClient::onFinished(HttpRequestId id)
{
    onReadyRead(id);
    auto pending = take(id);
    if (!pending)
        return;
    m_runtime.cancelTimer(pending->timer);
    QNetworkReply* reply = pending->reply;

    HttpResponse response;
    response.status = statusOf(reply);
    if (pending->tooLarge) {
        response.isError = true;
        response.errorMessage = "answer larger than " + std::to_string(*pending->maxBodyBytes) + " bytes";
    } else if (pending->timedOut) {
        response.isError = true;
        response.errorMessage =
            "no answer within " + std::to_string(static_cast<long long>(pending->timeoutMs)) + " ms";
    } else if (!pending->writeError.empty()) {
        response.isError = true;
        response.errorMessage = pending->writeError;
    } else if (response.status == 0 || isTransportFailure(reply->error())) {
        response.isError = true;
        response.errorMessage = reply->errorString().toStdString();
    }
    if (pending->timedOut)
        response.status = 0;

    if (pending->download) {
        const std::optional<std::string> why = response.isError ? std::nullopt : pending->download->commit();
        if (!response.isError && !why) {
            response.savedToFile = true;
        } else if (!response.isError && !pending->keepBody) {
            // The place cannot take the file (a folder there, say): the caller still gets the content.
            if (auto content = pending->download->content()) {
                pending->body = std::move(*content);
            } else {
                response.isError = true;
                response.errorMessage = *why;
            }
        }
        pending->download.reset();
    }
    response.body = std::move(pending->body);
    auto done = std::move(pending->done);
    pending.reset();
    releaseRetired();
    done(std::move(response));
}

} // namespace velmora::engine
