// SPDX-License-Identifier: MIT
#include "engine/net/S3Client.h"

#include "engine/net/Sigv4Signer.h"

#include "tests/engine/net/FileBytes.h"
#include "tests/support/CannedHttpServer.h"
#include "tests/support/EventWait.h"
#include "tests/support/S3Peer.h"

#include <QCryptographicHash>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <optional>

using namespace velmora::engine;
using velmora::test::CannedHttpServer;
using velmora::test::readFile;
using velmora::test::S3Peer;
using velmora::test::waitUntil;
using velmora::test::writeFile;

namespace {

class S3ClientPeer : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        s_peer = new S3Peer();
        std::string error;
        if (!s_peer->start(&error))
            FAIL() << error;
    }
    static void TearDownTestSuite()
    {
        delete s_peer;
        s_peer = nullptr;
    }
    void SetUp() override { ASSERT_TRUE(s_peer->isRunning()) << s_startError; }

    static S3Settings settings(const std::string& secret = S3Peer::DefaultSecret,
                               const std::string& id = S3Peer::DefaultAccessKeyId)
    {
        return {.bucket = "velmora",
                .accessKeyId = id,
                .secretAccessKey = secret,
                .endpoint = s_peer->endpoint()};
    }

    // Runs one client call and waits (bounded) for its answer.
    template <typename Start> S3Result call(Start start)
    {
        std::optional<S3Result> result;
        start([&](const S3Result& r) { result = r; });
        EXPECT_TRUE(waitUntil([&] { return result.has_value(); }));
        return result.value_or(S3Result{true, "no answer"});
    }
    S3Result put(const std::string& key, const std::string& body)
    {
        return call([&](auto done) { client.put(key, body, {}, done); });
    }
    S3Result get(const std::string& key, S3Client* via = nullptr)
    {
        return call([&](auto done) { (via ? *via : client).get(key, {}, done); });
    }
    std::pair<S3Result, std::optional<S3Listing>> list(const S3ListQuery& query)
    {
        std::optional<std::pair<S3Result, std::optional<S3Listing>>> out;
        client.list(query, [&](const S3Result& r, const std::optional<S3Listing>& l) { out.emplace(r, l); });
        EXPECT_TRUE(waitUntil([&] { return out.has_value(); }));
        return out.value_or(std::make_pair(S3Result{true}, std::nullopt));
    }
    static std::vector<std::string> keys(const std::optional<S3Listing>& listing)
    {
        std::vector<std::string> out;
        if (listing)
            for (const auto& e : listing->contents)
                out.push_back(e.key);
        return out;
    }

    static inline S3Peer* s_peer = nullptr;
    static inline std::string s_startError;
    Runtime runtime;
    HttpClient http{runtime};
    S3Client client{http, settings()};
};

} // namespace

TEST_F(S3ClientPeer, KeysThatNeedEncodingRoundTrip)
{
    const std::string names[] = {
        "enc/plain.json",        "enc/with space.json",
        "enc/a+b=c.json",        "enc/caf\xC3\xA9 cr\xC3\xA8me.json",
        "enc/odd!'()*,;$&@.txt", "enc/tilde~dash-under_dot.txt",
        "enc/deep/er/still.txt", "enc/100%.txt",
    };
    for (const std::string& key : names) {
        SCOPED_TRACE(key);
        const S3Result stored = put(key, "{\"key\":\"" + key + "\"}");
        ASSERT_FALSE(stored.isError) << stored.errorMessage;
        EXPECT_EQ(stored.status, 200) << stored.body;
        const S3Result read = get(key);
        EXPECT_EQ(read.status, 200) << read.body;
        EXPECT_EQ(read.body, "{\"key\":\"" + key + "\"}");
    }
    const auto [result, listing] = list({.prefix = "enc/"});
    EXPECT_EQ(result.status, 200);
    std::vector<std::string> expected(std::begin(names), std::end(names));
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(keys(listing), expected);
}

TEST_F(S3ClientPeer, SignaturesAreReallyChecked)
{
    ASSERT_EQ(put("auth/object.json", "{}").status, 200);
    struct Case {
        const char* name;
        S3Settings settings;
        const char* code;
    };
    const Case cases[] = {
        {"WrongSecret", settings("vElMoRa0LocalPeerSecret0NotForUse0Abc124"), "SignatureDoesNotMatch"},
        {"UnknownKeyId", settings(S3Peer::DefaultSecret, "AKIAVELMORA0NOSUCHID"), "InvalidAccessKeyId"},
        {"PackageDemoKeys", settings("S3RVER", "S3RVER"), "InvalidAccessKeyId"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        S3Client intruder(http, c.settings);
        const S3Result read = get("auth/object.json", &intruder);
        EXPECT_FALSE(read.isError);
        EXPECT_EQ(read.status, 403);
        EXPECT_NE(read.body.find(c.code), std::string::npos) << read.body;
        const S3Result written = call([&](auto done) { intruder.put("auth/intruder.json", "{}", {}, done); });
        EXPECT_EQ(written.status, 403);
    }
    EXPECT_EQ(get("auth/intruder.json").status, 404) << "a refused put writes nothing";
}

TEST_F(S3ClientPeer, ListsWithDelimiterPrefixMaximumAndMarker)
{
    for (const char* key : {"lst/1.json", "lst/2.json", "lst/3.json", "lst/sub/x.json", "lstx/other.json"})
        ASSERT_EQ(put(key, "1").status, 200);
    struct Case {
        const char* name;
        S3ListQuery query;
        std::vector<std::string> keys;
        std::vector<std::string> folders;
        bool truncated;
    };
    const Case cases[] = {
        {"FoldersStayFolders",
         {.delimiter = "/", .prefix = "lst/"},
         {"lst/1.json", "lst/2.json", "lst/3.json"},
         {"lst/sub/"},
         false},
        {"WithoutDelimiterEverythingBelow",
         {.prefix = "lst/"},
         {"lst/1.json", "lst/2.json", "lst/3.json", "lst/sub/x.json"},
         {},
         false},
        {"AtMostMaxKeys",
         {.delimiter = "/", .prefix = "lst/", .maxKeys = 2},
         {"lst/1.json", "lst/2.json"},
         {},
         true},
        {"AfterTheMarker",
         {.delimiter = "/", .prefix = "lst/", .marker = "lst/2.json"},
         {"lst/3.json"},
         {"lst/sub/"},
         false},
        {"OneEntryIsAListOfOne", {.prefix = "lstx/"}, {"lstx/other.json"}, {}, false},
        {"NothingBelow", {.prefix = "none/"}, {}, {}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto [result, listing] = list(c.query);
        ASSERT_EQ(result.status, 200) << result.body;
        ASSERT_TRUE(listing);
        EXPECT_EQ(keys(listing), c.keys);
        EXPECT_EQ(listing->commonPrefixes, c.folders);
        EXPECT_EQ(listing->isTruncated, c.truncated);
    }
}

TEST_F(S3ClientPeer, DownloadStreamsIntoTheFileAndKeepsItOnFailure)
{
    const std::string content(1 << 20, 'd');
    ASSERT_EQ(put("dl/big.bin", content).status, 200);
    QTemporaryDir dir;
    const QString path = dir.filePath("big.bin");
    std::int64_t lastDone = 0, lastTotal = 0;
    client.setProgressListener([&](std::int64_t done, std::int64_t total) {
        lastDone = done;
        lastTotal = total;
    });
    const S3Result ok =
        call([&](auto done) { client.download("dl/big.bin", path.toStdString(), {}, std::nullopt, done); });
    EXPECT_EQ(ok.status, 200);
    EXPECT_TRUE(ok.savedToFile);
    EXPECT_TRUE(ok.body.empty());
    EXPECT_EQ(readFile(path), content);
    EXPECT_EQ(lastDone, static_cast<std::int64_t>(content.size()));
    EXPECT_EQ(lastTotal, lastDone);

    const S3Result missing =
        call([&](auto done) { client.download("dl/none.bin", path.toStdString(), {}, 5000.0, done); });
    EXPECT_FALSE(missing.isError);
    EXPECT_EQ(missing.status, 404);
    EXPECT_NE(missing.body.find("NoSuchKey"), std::string::npos);
    EXPECT_EQ(readFile(path), content) << "the earlier copy is kept";
}

TEST_F(S3ClientPeer, PutFileSendsTheBytesFramedByLoading)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("blob.bin");
    std::string bytes;
    for (int i = 0; i < 70000; ++i)
        bytes += static_cast<char>(i % 256);
    ASSERT_TRUE(writeFile(path, QByteArray::fromStdString(bytes)));
    std::vector<bool> loading;
    int progressReports = 0;
    client.setLoadingListener([&](bool on) { loading.push_back(on); });
    client.setProgressListener([&](std::int64_t, std::int64_t) { ++progressReports; });
    const S3Result stored = call([&](auto done) {
        client.putFile("pf/blob.bin", path.toStdString(), {}, done);
        EXPECT_EQ(loading, std::vector<bool>{true});
    });
    EXPECT_EQ(stored.status, 200) << stored.body;
    EXPECT_EQ(loading, (std::vector<bool>{true, false}));
    EXPECT_EQ(progressReports, 0);
    client.setLoadingListener({});
    EXPECT_EQ(get("pf/blob.bin").body, bytes);

    const S3Result absent =
        call([&](auto done) { client.putFile("pf/x.bin", "/nonexistent/x.bin", {}, done); });
    EXPECT_TRUE(absent.isError);
}

TEST_F(S3ClientPeer, DeleteAddressesFolderAndName)
{
    ASSERT_EQ(put("del/inner/gone.json", "{}").status, 200);
    ASSERT_EQ(put("rootgone.json", "{}").status, 200);
    EXPECT_EQ(call([&](auto done) { client.remove("gone.json", "del/inner", done); }).status, 204);
    EXPECT_EQ(call([&](auto done) { client.remove("rootgone.json", "", done); }).status, 204);
    EXPECT_EQ(get("del/inner/gone.json").status, 404);
    EXPECT_EQ(get("rootgone.json").status, 404);
}

namespace {

// One request of each kind through a client, against a server that keeps what it received.
class S3ClientWire : public ::testing::Test {
protected:
    struct Case {
        const char* name;
        std::function<void(S3Client&, S3Client::Done)> start;
        const char* method;
        const char* path;
        bool cacheBreaker;
        const char* contentType;
        bool hasBody;
    };

    void SetUp() override
    {
        server.answer(CannedHttpServer::response(200, "<ListBucketResult/>"));
        ASSERT_TRUE(writeFile(file, QByteArray::fromStdString(body)));
    }

    S3Settings settings() const
    {
        return {.bucket = "velmora",
                .accessKeyId = "AKIAIOSFODNN7EXAMPLE",
                .secretAccessKey = "s",
                .endpoint = server.url("")};
    }

    std::vector<Case> cases() const
    {
        const std::string path = file.toStdString();
        const std::string zip = dir.filePath("z").toStdString();
        return {
            {"Get", [](S3Client& c, auto d) { c.get("a b/c.json", {}, d); }, "GET", "/velmora/a%20b/c.json",
             true, "text/plain; charset=UTF-8", false},
            {"GetWithOwnType",
             [](S3Client& c, auto d) {
                 c.get("c.html", {{"content-type", "text/html"}}, d);
             },
             "GET", "/velmora/c.html", true, "text/html", false},
            {"Download", [zip](S3Client& c, auto d) { c.download("z.zip", zip, {}, 1000.0, d); }, "GET",
             "/velmora/z.zip", true, "text/plain; charset=UTF-8", false},
            {"Put", [this](S3Client& c, auto d) { c.put("p.json", body, {}, d); }, "PUT", "/velmora/p.json",
             true, "application/json; charset=UTF-8", true},
            {"PutFile", [path](S3Client& c, auto d) { c.putFile("f.bin", path, {}, d); }, "PUT",
             "/velmora/f.bin", true, "application/octet-stream; charset=UTF-8", true},
            {"Delete", [](S3Client& c, auto d) { c.remove("d.json", "x", d); }, "DELETE", "/velmora/x/d.json",
             true, "application/json; charset=UTF-8", false},
            {"List",
             [](S3Client& c, auto d) {
                 c.list({.delimiter = "/", .prefix = "v1.0/a b/", .maxKeys = 100},
                        [d](const S3Result& r, const auto&) { d(r); });
             },
             "GET", "/velmora?max-keys=100&delimiter=%2F&prefix=v1.0%2Fa%20b%2F", false, "", false},
        };
    }

    // Sends the case's request and answers what the server received.
    const CannedHttpServer::Received* send(S3Client& client, const Case& c)
    {
        const std::size_t before = server.received().size();
        bool answered = false;
        c.start(client, [&](const S3Result&) { answered = true; });
        if (!waitUntil([&] { return answered; }) || server.received().size() != before + 1)
            return nullptr;
        return &server.received().back();
    }

    static std::string targetOf(const CannedHttpServer::Received& r)
    {
        const std::string& line = r.requestLine;
        return line.substr(line.find(' ') + 1, line.rfind(' ') - line.find(' ') - 1);
    }

    CannedHttpServer server;
    Runtime runtime;
    HttpClient http{runtime};
    const std::string body = "{\"a\":1}";
    QTemporaryDir dir;
    const QString file = dir.filePath("f.bin");
};

} // namespace

TEST_F(S3ClientWire, RequestsCarryTheirSignedHeadersAndTheCacheBreakerOnObjectsOnly)
{
    S3Client client(http, settings());
    const QRegularExpression breaker(QStringLiteral("\\?\\d{11,}$"));
    for (const Case& c : cases()) {
        SCOPED_TRACE(c.name);
        const CannedHttpServer::Received* received = send(client, c);
        ASSERT_TRUE(received);
        const auto& r = *received;
        const std::string line = r.requestLine;
        ASSERT_EQ(line.rfind(std::string(c.method) + " " + c.path, 0), 0u) << line;
        const std::string target = targetOf(r);
        EXPECT_EQ(breaker.match(QString::fromStdString(target)).hasMatch(), c.cacheBreaker) << target;
        if (!c.cacheBreaker) {
            EXPECT_EQ(target, c.path);
        }
        EXPECT_EQ(r.headers.count("content-type") ? r.headers.at("content-type") : "", c.contentType);
        EXPECT_EQ(r.headers.at("authorization").rfind("AWS AKIAIOSFODNN7EXAMPLE:", 0), 0u);
        EXPECT_FALSE(r.headers.at("x-amz-date").empty());
        EXPECT_EQ(r.headers.at("date"), r.headers.at("x-amz-date"));
        if (c.hasBody) {
            EXPECT_EQ(r.body.toStdString(), body);
            EXPECT_EQ(r.headers.at("content-length"), std::to_string(body.size()));
            EXPECT_EQ(r.headers.at("content-md5"),
                      QCryptographicHash::hash(r.body, QCryptographicHash::Md5).toBase64().toStdString());
        } else {
            EXPECT_EQ(r.headers.count("content-md5"), 0u);
        }
    }
}

// What a version-4 storage checks, done on what the server received: the signature recomputed from
// the request line, the signed headers as they arrived and the hash of the body that came.
TEST_F(S3ClientWire, Version4SignsExactlyWhatItSends)
{
    S3Settings v4 = settings();
    v4.secretAccessKey = "wJalrXUtnFEMI/K7MDENG/bPxRfiCYEXAMPLEKEY";
    v4.signature = S3Signature::V4;
    v4.region = "eu-west-3";
    S3Client client(http, v4);
    const Sigv4Signer storage(v4.accessKeyId, v4.secretAccessKey, "eu-west-3");
    const QRegularExpression breaker(QStringLiteral("\\?\\d{11,}$"));
    const QRegularExpression form(QStringLiteral("^AWS4-HMAC-SHA256 Credential=AKIAIOSFODNN7EXAMPLE/"
                                                 "(\\d{8})/eu-west-3/s3/aws4_request, "
                                                 "SignedHeaders=([a-z0-9;-]+), Signature=[0-9a-f]{64}$"));
    std::vector<Case> all = cases();
    // The transport must send the path exactly as it was encoded and signed.
    all.push_back({"KeyThatNeedsEncoding",
                   [this](S3Client& c, auto d) { c.put("enc/odd!'()*,;$&@ caf\xC3\xA9+~.txt", body, {}, d); },
                   "PUT", "/velmora/enc/odd%21%27%28%29%2A%2C%3B%24%26%40%20caf%C3%A9%2B~.txt", true,
                   "application/json; charset=UTF-8", true});
    for (const Case& c : all) {
        SCOPED_TRACE(c.name);
        const CannedHttpServer::Received* received = send(client, c);
        ASSERT_TRUE(received);
        const auto& r = *received;
        const std::string target = targetOf(r);
        ASSERT_EQ(target.rfind(c.path, 0), 0u) << r.requestLine;
        EXPECT_EQ(breaker.match(QString::fromStdString(target)).hasMatch(), c.cacheBreaker) << target;

        const std::string& authorization = r.headers.at("authorization");
        const QRegularExpressionMatch parts = form.match(QString::fromStdString(authorization));
        ASSERT_TRUE(parts.hasMatch()) << authorization;
        const std::string amzDate = r.headers.at("x-amz-date");
        EXPECT_EQ(amzDate.substr(0, 8), parts.captured(1).toStdString());
        EXPECT_EQ(r.headers.count("date"), 0u) << "x-amz-date alone dates a version-4 request";
        EXPECT_EQ(r.headers.at("host"), server.url("").substr(std::string("http://").size()));
        EXPECT_EQ(r.headers.at("x-amz-content-sha256"), Sigv4Signer::sha256Hex(r.body.toStdString()))
            << "the body is signed, streamed files too";
        EXPECT_EQ(r.body.toStdString(), c.hasBody ? body : "");
        EXPECT_EQ(r.headers.count("content-md5"), c.hasBody ? 1u : 0u);

        const std::size_t mark = target.find('?');
        Sigv4Request heard{c.method,
                           target.substr(0, mark),
                           mark == std::string::npos ? "" : target.substr(mark + 1),
                           {},
                           r.headers.at("x-amz-content-sha256")};
        const QStringList names = parts.captured(2).split(u';');
        for (const char* needed : {"host", "x-amz-date", "x-amz-content-sha256"})
            EXPECT_TRUE(names.contains(QLatin1String(needed))) << needed;
        EXPECT_EQ(names.contains(QStringLiteral("content-type")), *c.contentType != '\0');
        EXPECT_EQ(names.contains(QStringLiteral("content-md5")), c.hasBody);
        for (const QString& name : names) {
            ASSERT_TRUE(r.headers.count(name.toStdString())) << name.toStdString() << " signed but not sent";
            heard.headers.emplace_back(name.toStdString(), r.headers.at(name.toStdString()));
        }
        EXPECT_EQ(storage.authorization(heard), authorization);
    }
}

namespace {

/// Signs as a web service would: the address of the request, with a query of its own; and lists by
/// itself. Keeps what it was asked.
class RecordingDelegate : public S3Delegate {
public:
    explicit RecordingDelegate(std::string origin)
        : m_origin(std::move(origin))
    {
    }
    void presign(const Ask& ask, SignDone done) override
    {
        asked.push_back(ask);
        done({m_origin + "/velmora/" + uriEncode(ask.key, true) + "?Signature=s", {}, bindsQuery});
    }
    void list(const S3ListQuery& query, ListDone done) override
    {
        listed.push_back(query.prefix);
        done({false, {}, 200, {}}, S3Listing{.contents = {{"v1.0/a b/x.json"}}});
    }

    std::vector<Ask> asked;
    std::vector<std::string> listed;
    bool bindsQuery = false;

private:
    std::string m_origin;
};

} // namespace

// With a delegate, the client signs nothing itself: each request goes to the address the delegate
// signed, asked with the digest and type of the body it carries (none without a body), and the
// cache-defeating query follows the signed one unless the signature covers the query.
TEST_F(S3ClientWire, ADelegateSignsEveryRequestAndListsForTheClient)
{
    for (const bool bindsQuery : {false, true}) {
        SCOPED_TRACE(bindsQuery ? "the query is signed" : "the query is free");
        RecordingDelegate delegate(server.url(""));
        delegate.bindsQuery = bindsQuery;
        S3Client client(http, settings());
        client.setDelegate(&delegate);
        const QRegularExpression signedThenBreaker(QStringLiteral("\\?Signature=s&\\d{11,}$"));
        for (const Case& c : cases()) {
            SCOPED_TRACE(c.name);
            if (std::string(c.method) == "GET" && std::string(c.path).find('?') != std::string::npos) {
                std::optional<std::vector<std::string>> keys;
                client.list({.delimiter = "/", .prefix = "v1.0/a b/", .maxKeys = 100},
                            [&](const S3Result& r, const std::optional<S3Listing>& listing) {
                                EXPECT_EQ(r.status, 200);
                                keys.emplace();
                                for (const auto& entry : listing->contents)
                                    keys->push_back(entry.key);
                            });
                ASSERT_TRUE(waitUntil([&] { return keys.has_value(); }));
                EXPECT_EQ(*keys, std::vector<std::string>{"v1.0/a b/x.json"});
                EXPECT_EQ(delegate.listed.back(), "v1.0/a b/");
                continue;
            }
            const CannedHttpServer::Received* received = send(client, c);
            ASSERT_TRUE(received);
            const std::string target = targetOf(*received);
            EXPECT_EQ(signedThenBreaker.match(QString::fromStdString(target)).hasMatch(), !bindsQuery)
                << target;
            if (bindsQuery) {
                EXPECT_EQ(target.substr(target.find('?')), "?Signature=s");
            }
            EXPECT_EQ(received->headers.count("authorization"), 0u);
            EXPECT_EQ(received->headers.count("x-amz-date"), 0u) << "nothing the signature does not cover";
            const S3Delegate::Ask& ask = delegate.asked.back();
            EXPECT_EQ(ask.method, c.method);
            if (c.hasBody) {
                EXPECT_EQ(ask.contentType, c.contentType);
                EXPECT_EQ(received->headers.at("content-type"), ask.contentType);
                EXPECT_EQ(received->headers.at("content-md5"), ask.contentMd5);
                EXPECT_EQ(ask.contentMd5,
                          QCryptographicHash::hash(QByteArray::fromStdString(body), QCryptographicHash::Md5)
                              .toBase64()
                              .toStdString());
            } else {
                EXPECT_EQ(ask.contentType, "");
                EXPECT_EQ(ask.contentMd5, "");
                EXPECT_EQ(received->headers.count("content-type"), 0u)
                    << "a signed GET binds the type it sends";
            }
        }
    }
}
