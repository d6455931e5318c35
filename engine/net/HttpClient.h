// SPDX-License-Identifier: MIT
#pragma once

#include "engine/runtime/Runtime.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

class QNetworkAccessManager;

namespace velmora::engine {

using HttpHeaders = std::vector<std::pair<std::string, std::string>>;

struct HttpRequest {
    std::string method = "GET";
    std::string url; ///< fully encoded; sent as it stands
    HttpHeaders headers;
    std::string body;     ///< the body, unless bodyFile is set
    std::string bodyFile; ///< streams the body from this file
    /// The whole request must be answered within this time, on the engine clock.
    double timeoutMs = 15000;
    /// When set, a 200 answer streams into this file as it arrives (Qt's read buffer bounded, so the
    /// object is never held whole), and the file is replaced (renamed over) only once the answer is
    /// complete; any other answer stays in memory and leaves the file as it was.
    std::string downloadFile;
    /// With a download file: the body is also kept in memory, filled as it arrives, so the caller
    /// has the content without reading the file back (held once, never twice).
    bool keepDownloadedBody = false;
    enum class Progress { Download, Upload } progressOf = Progress::Download;
    /// When set, an answer whose body is larger fails as a transport error ("answer larger than N
    /// bytes"), judged from its Content-Length before anything is kept and again while it streams:
    /// nothing of it is kept and a download file stays as it was.
    std::optional<std::int64_t> maxBodyBytes;
};

struct HttpResponse {
    /// The transport failed: no complete HTTP answer (refused, reset, timed out, unwritable download).
    bool isError = false;
    std::string errorMessage;
    int status = 0;           ///< 0 when no status came
    std::string body;         ///< empty when it went to the download file only
    bool savedToFile = false; ///< the body went to the download file
};

using HttpRequestId = std::uint64_t;

/// Asynchronous HTTP requests over Qt's network access, answered on the event thread.
/// Time-outs run on the engine clock, so tests move them with Runtime::advance().
class HttpClient {
public:
    /// Takes the response by value, so a large body can be moved on rather than copied.
    using Completion = std::function<void(HttpResponse)>;
    /// Bytes moved so far and bytes expected (-1 when unknown).
    using ProgressCallback = std::function<void(std::int64_t done, std::int64_t total)>;

    explicit HttpClient(Runtime& runtime);
    /// Drops the requests still running, without calling them back.
    ~HttpClient();
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    /// Reports exactly once through `done`; a body file that cannot be opened reports at once.
    HttpRequestId send(HttpRequest request, Completion done, ProgressCallback progress = {});
    /// Drops a request without calling it back; an unknown id is ignored.
    void cancel(HttpRequestId id);
    std::size_t pendingCount() const { return m_pending.size(); }

private:
    struct Pending;
    Runtime& m_runtime;
    std::unique_ptr<QNetworkAccessManager> m_manager; ///< none until the first request, or a time-out
    /// Managers replaced after a time-out, kept until the requests they carry have ended.
    std::vector<std::unique_ptr<QNetworkAccessManager>> m_retired;
    std::map<HttpRequestId, std::unique_ptr<Pending>> m_pending;
    HttpRequestId m_nextId = 1;

    void onReadyRead(HttpRequestId id);
    void onFinished(HttpRequestId id);
    void onTimeout(HttpRequestId id);
    std::unique_ptr<Pending> take(HttpRequestId id);
    QNetworkAccessManager& manager();
    void releaseRetired();
};

} // namespace velmora::engine
