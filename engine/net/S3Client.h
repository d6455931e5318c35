// SPDX-License-Identifier: MIT
#pragma once

#include "engine/net/HttpClient.h"
#include "engine/net/S3Addressing.h"
#include "engine/net/S3Listing.h"
#include "engine/net/S3Protocol.h"
#include "engine/net/Sigv2Signer.h"
#include "engine/net/Sigv4Signer.h"

#include <functional>
#include <optional>
#include <string>

class QDateTime;

namespace velmora::engine {

/// The binding of one bucket: where it lives and the key pair that signs its requests.
struct S3Settings {
    std::string bucket;
    std::string accessKeyId;
    std::string secretAccessKey;
    std::string endpoint; ///< "https://s3.eu-west-3.amazonaws.com"; a bare host name means HTTPS
    bool pathStyle = true;
    double timeoutMs = 15000; ///< used when a call gives none
    /// The largest answer body taken when a call gives no bound of its own (listings included).
    std::optional<std::int64_t> maxAnswerBytes;
    S3Signature signature = S3Signature::V2;
    std::string region; ///< the signing region of version 4
};

/// The outcome of a storage request. isError means the transport failed; otherwise status says how
/// the storage answered.
struct S3Result {
    bool isError = false;
    std::string errorMessage;
    int status = 0;
    std::string body;
    bool savedToFile = false; ///< a download's body went to its local file
};

struct S3ListQuery {
    std::string delimiter;
    std::string prefix;
    int maxKeys = 1000;
    std::string marker;
};

/// Signs for a client that holds no key of its own, and lists for it: a request's address comes back
/// already signed (query-string authentication), so the client adds no Authorization of its own.
class S3Delegate {
public:
    struct Ask {
        std::string method;
        std::string key;
        std::string contentMd5;  ///< Base64, for a body; the signature binds it
        std::string contentType; ///< as the request sends it; empty without a body
    };
    /// The signed address (without the client's cache-defeating query), or, when the request may
    /// not be made, how the refusal or the failure reads as a storage answer.
    struct Signed {
        std::optional<std::string> url;
        S3Result refused;
        /// The signature covers the whole query (version 4): the cache-defeating one is left out.
        bool bindsQuery = false;
    };
    using SignDone = std::function<void(Signed)>;
    using ListDone = std::function<void(S3Result, const std::optional<S3Listing>&)>;

    virtual ~S3Delegate() = default;
    virtual void presign(const Ask& ask, SignDone done) = 0;
    virtual void list(const S3ListQuery& query, ListDone done) = 0;
};

/// A client for one bucket of an S3-compatible storage service, with signature version 2 or 4.
///
/// Version 2: every request carries the date in an x-amz-date header (signed among the amz headers,
/// as version 2 allows) and in Date. Version 4: every request carries x-amz-date, the Host it signs
/// and x-amz-content-sha256 with the body's SHA-256 (streamed files are hashed too: no request goes
/// unsigned). Bodies carry Content-MD5 in both. Object requests carry a query made of the time that
/// no cache can have seen (signed by version 4 among the query); listings carry only their parameters.
/// Object requests other than putFile report transfer progress; listings and putFile are framed by
/// the loading listener (true before, false once the answer has come).
class S3Client {
public:
    /// Results come by value: a large body is moved along, never copied.
    using Done = std::function<void(S3Result)>;
    using ListDone = std::function<void(S3Result, const std::optional<S3Listing>&)>;
    using ProgressListener = std::function<void(std::int64_t done, std::int64_t total)>;
    using LoadingListener = std::function<void(bool loading)>;

    S3Client(HttpClient& http, const S3Settings& settings);

    void setProgressListener(ProgressListener listener) { m_progress = std::move(listener); }
    void setLoadingListener(LoadingListener listener) { m_loading = std::move(listener); }
    /// From then on every request is signed, and every listing made, by the delegate (which must
    /// outlive the client's requests); nullptr signs with the settings' key pair again.
    void setDelegate(S3Delegate* delegate) { m_delegate = delegate; }

    /// GET of the bucket; the listing is nullopt unless a 200 answer parsed (parse errors in errorMessage).
    void list(const S3ListQuery& query, ListDone done);
    /// Default content type "text/plain; charset=UTF-8".
    /// A body beyond `maxBytes` (else the settings' maxAnswerBytes) fails the call as a transport error.
    void get(const std::string& key, HttpHeaders headers, Done done,
             std::optional<std::int64_t> maxBytes = std::nullopt);
    /// A GET whose 200 answer streams into localPath (replaced only when complete); with keepBody the
    /// result's body holds the content as well. Bounded as get() is.
    void download(const std::string& key, const std::string& localPath, HttpHeaders headers,
                  std::optional<double> timeoutMs, Done done, bool keepBody = false,
                  std::optional<std::int64_t> maxBytes = std::nullopt);
    /// Default content type "application/json; charset=UTF-8".
    void put(const std::string& key, std::string body, HttpHeaders headers, Done done);
    /// Streams the file's bytes as "application/octet-stream; charset=UTF-8".
    void putFile(const std::string& key, const std::string& localPath, HttpHeaders headers, Done done);
    /// DELETE of folder + "/" + name, or of the name alone when the folder is empty.
    void remove(const std::string& name, const std::string& folder, Done done);

    const std::string& bucket() const { return m_endpoint.bucket; }

private:
    struct Call;
    HttpClient& m_http;
    S3Endpoint m_endpoint;
    double m_timeoutMs;
    std::optional<std::int64_t> m_maxAnswerBytes;
    Sigv2Signer m_sigv2;
    std::optional<Sigv4Signer> m_sigv4; ///< set when the settings ask for version 4
    ProgressListener m_progress;
    LoadingListener m_loading;
    S3Delegate* m_delegate = nullptr;

    void send(Call call, Done done);
    void sendDelegated(Call call, Done done);
    void transmit(Call call, Done done);
    void signV2(Call& call, const QDateTime& now) const;
    void signV4(Call& call, const QDateTime& now) const;
    static std::string cacheBreaker();
};

} // namespace velmora::engine
