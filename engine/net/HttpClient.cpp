// SPDX-License-Identifier: MIT
#include "engine/net/HttpClient.h"

#include <QFile>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QSaveFile>
#include <QUrl>

namespace velmora::engine {

struct HttpClient::Pending {
    QNetworkReply* reply = nullptr;
    Completion done;
    ProgressCallback progress;
    TimerId timer = 0;
    double timeoutMs = 0;
    bool timedOut = false;
    std::string downloadPath;
    bool decided = false; // whether the answer goes to the file has been settled
    std::unique_ptr<QSaveFile> download;
    std::string writeError;
    std::unique_ptr<QFile> upload;
    std::string body;

    ~Pending() {
        if (reply) {
            QObject::disconnect(reply, nullptr, nullptr, nullptr);
            reply->abort();
            reply->deleteLater();
        }
        if (download)
            download->cancelWriting();
    }
};

namespace {

int statusOf(QNetworkReply* reply) {
    const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    return status.isValid() ? status.toInt() : 0;
}

// Errors that Qt derives from an HTTP status (4xx as 2xx codes, 5xx as 4xx codes) are answers, not
// transport failures; the status tells the caller what happened.
bool isTransportFailure(QNetworkReply::NetworkError error) {
    if (error == QNetworkReply::NoError)
        return false;
    const int code = static_cast<int>(error);
    return !((code >= 200 && code < 300) || (code >= 400 && code < 500));
}

} // namespace

HttpClient::HttpClient(Runtime& runtime)
    : m_runtime(runtime)
    , m_manager(std::make_unique<QNetworkAccessManager>()) {
    // A redirect would carry a signature made for another resource; callers see the status instead.
    m_manager->setRedirectPolicy(QNetworkRequest::ManualRedirectPolicy);
}

HttpClient::~HttpClient() {
    for (auto& [id, pending] : m_pending)
        m_runtime.cancelTimer(pending->timer);
    m_pending.clear();
}

HttpRequestId HttpClient::send(HttpRequest request, Completion done, ProgressCallback progress) {
    const HttpRequestId id = m_nextId++;
    auto pending = std::make_unique<Pending>();
    pending->done = std::move(done);
    pending->progress = std::move(progress);
    pending->timeoutMs = request.timeoutMs;
    pending->downloadPath = request.downloadFile;

    QNetworkRequest qrequest(QUrl::fromEncoded(QByteArray::fromStdString(request.url), QUrl::StrictMode));
    for (const auto& [name, value] : request.headers)
        qrequest.setRawHeader(QByteArray::fromStdString(name), QByteArray::fromStdString(value));
    // Bodies arrive as the server stored them: the progress counts and the file are the real bytes.
    qrequest.setRawHeader("Accept-Encoding", "identity");

    const QByteArray verb = QByteArray::fromStdString(request.method);
    QNetworkReply* reply = nullptr;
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
        reply = m_manager->sendCustomRequest(qrequest, verb, pending->upload.get());
    } else if (verb == "GET") {
        reply = m_manager->get(qrequest);
    } else if (verb == "DELETE" && request.body.empty()) {
        reply = m_manager->deleteResource(qrequest);
    } else if (verb == "HEAD") {
        reply = m_manager->head(qrequest);
    } else {
        reply = m_manager->sendCustomRequest(qrequest, verb, QByteArray::fromStdString(request.body));
    }
    pending->reply = reply;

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

void HttpClient::cancel(HttpRequestId id) {
    if (auto pending = take(id))
        m_runtime.cancelTimer(pending->timer);
}

std::unique_ptr<HttpClient::Pending> HttpClient::take(HttpRequestId id) {
    auto it = m_pending.find(id);
    if (it == m_pending.end())
        return nullptr;
    auto pending = std::move(it->second);
    m_pending.erase(it);
    return pending;
}

void HttpClient::onReadyRead(HttpRequestId id) {
    auto it = m_pending.find(id);
    if (it == m_pending.end())
        return;
    Pending& p = *it->second;
    if (!p.decided) {
        p.decided = true;
        // Only a complete 200 answer replaces the file; a file that cannot be opened keeps the answer
        // in memory, so the caller still has the content.
        if (!p.downloadPath.empty() && statusOf(p.reply) == 200) {
            auto file = std::make_unique<QSaveFile>(QString::fromStdString(p.downloadPath));
            if (file->open(QIODevice::WriteOnly))
                p.download = std::move(file);
        }
    }
    const QByteArray chunk = p.reply->readAll();
    if (!p.download) {
        p.body.append(chunk.constData(), static_cast<std::size_t>(chunk.size()));
        return;
    }
    if (p.writeError.empty() && p.download->write(chunk) != chunk.size()) {
        p.writeError = "cannot write " + p.downloadPath + ": " + p.download->errorString().toStdString();
        p.reply->abort();
    }
}

void HttpClient::onTimeout(HttpRequestId id) {
    auto it = m_pending.find(id);
    if (it == m_pending.end())
        return;
    it->second->timer = 0;
    it->second->timedOut = true;
    it->second->reply->abort();
}

void HttpClient::onFinished(HttpRequestId id) {
    onReadyRead(id);
    auto pending = take(id);
    if (!pending)
        return;
    m_runtime.cancelTimer(pending->timer);
    QNetworkReply* reply = pending->reply;

    HttpResponse response;
    response.status = statusOf(reply);
    if (pending->timedOut) {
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
        if (!response.isError && pending->download->commit()) {
            response.savedToFile = true;
        } else if (!response.isError) {
            response.isError = true;
            response.errorMessage = "cannot write " + pending->downloadPath + ": " +
                                    pending->download->errorString().toStdString();
        }
        pending->download.reset();
    }
    response.body = std::move(pending->body);
    auto done = std::move(pending->done);
    pending.reset();
    done(response);
}

} // namespace velmora::engine
