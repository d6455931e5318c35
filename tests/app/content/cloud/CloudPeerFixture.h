// SPDX-License-Identifier: MIT
#pragma once

#include "app/content/cloud/CloudStorage.h"
#include "engine/net/S3Client.h"
#include "tests/support/EventWait.h"
#include "tests/support/S3Peer.h"

#include <QCoreApplication>
#include <QFile>
#include <QTcpServer>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <sstream>

namespace velmora::test {

/// A port on which nothing listens.
inline int closedPort()
{
    // Port 0, the default, lets the system pick a free port. The number is read while the probe
    // still listens; its destructor then closes the port, so a connection there is refused.
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost);
    return probe.serverPort();
}

/// Cloud storage access wired to the shared storage peer, in a fresh documents folder per test.
/// The peer also serves as the probe host, so "online" means the peer's port answers.
class CloudPeer : public ::testing::Test {
protected:
    // The callback receives its arguments by reference, so they are copied here to outlive the
    // call.
    struct Answer {
        std::string path;
        std::string name;
        app::CloudResult result;
    };

    // One peer serves all tests of a suite, so a key put by one test may still be there for the
    // next; give each test a key prefix of its own. A failed start is not reported here: SetUp()
    // finds the peer not running and prints s_startError.
    static void SetUpTestSuite()
    {
        s_peer = new S3Peer();
        s_peer->start(&s_startError);
    }
    static void TearDownTestSuite()
    {
        delete s_peer;
        s_peer = nullptr;
    }

    void SetUp() override
    {
        // A fatal failure here leaves SetUp() early and gtest skips the test body, so no test runs
        // against a missing peer.
        ASSERT_TRUE(s_peer->isRunning()) << s_startError;
        // No Qt event loop is executing in these tests, and sockets deliver nothing until events
        // are processed, so the runtime is handed a way to process them.
        runtime.setPump([] { QCoreApplication::processEvents(); });
        std::filesystem::create_directories(docs);
        build(*s_peer);
    }

    app::CloudSettings settingsFor(const S3Peer& peer, std::optional<int> probePort = std::nullopt) const
    {
        // Passing closedPort() as probePort keeps the endpoint on the live peer but makes the
        // probe fail: offline by the probe, though the storage would answer.
        return {.bucket = "velmora",
                .accessKeyId = peer.accessKeyId(),
                .secretAccessKey = peer.secret(),
                .endpoint = peer.endpoint(),
                .probeHost = "127.0.0.1",
                .probePort = probePort.value_or(peer.port())};
    }
    /// (Re)builds the storage access: against another peer, with another probe port, other settings.
    void build(const app::CloudSettings& settings)
    {
        // The old storage must be gone before the new one is constructed; the assignment alone
        // would build the second while the first still used the same runtime, folders and reports.
        // Don't keep references from cache() or s3() across this call.
        storage.reset();
        storage = std::make_unique<app::CloudStorage>(runtime, settings, docs, docs / "resources", reports);
    }
    void build(const S3Peer& peer, std::optional<int> probePort = std::nullopt)
    {
        build(settingsFor(peer, probePort));
    }

    app::CloudCache& cache() { return storage->cloudCache(); }
    app::CloudS3& s3() { return storage->cloudS3(); }

    /// Starts an operation with a recording callback and waits (bounded) for its one answer.
    template <typename Start> Answer run(Start start)
    {
        // A vector instead of an optional, so that a second answer is counted and not just written
        // over the first.
        std::vector<Answer> answers;
        start([&](const std::string& p, const std::string& n, const app::CloudResult& r) {
            answers.push_back({p, n, r});
        });
        // EXPECT and not ASSERT, because ASSERT can't be used in a function that returns a value.
        // After a timeout the caller gets an empty Answer and its own checks fail too.
        EXPECT_TRUE(waitUntil([&] { return !answers.empty(); })) << "no answer";
        // One more round of events gives a repeated answer the chance to arrive before the count
        // is checked.
        QCoreApplication::processEvents();
        EXPECT_LE(answers.size(), 1u) << "an operation answers once";
        return answers.empty() ? Answer{} : answers.front();
    }
    /// An operation that must answer before it returns (from the mirror).
    template <typename Start> Answer runAtOnce(Start start)
    {
        // Nothing waits or processes events here, so an answer that is merely queued leaves the
        // optional empty and fails the check.
        std::optional<Answer> answer;
        start([&](const std::string& p, const std::string& n, const app::CloudResult& r) {
            answer = {p, n, r};
        });
        EXPECT_TRUE(answer) << "the mirror answers before the call returns";
        return answer.value_or(Answer{});
    }
    app::CloudResult list(const std::string& prefix)
    {
        std::optional<app::CloudResult> result;
        cache().ListFilesInBucket(prefix, [&](const std::string& p, const app::CloudResult& r) {
            EXPECT_EQ(p, prefix);
            result = r;
        });
        EXPECT_TRUE(waitUntil([&] { return result.has_value(); }));
        return result.value_or(app::CloudResult{});
    }

    /// The peer's side, through a client of its own: what the wire carried.
    int peerPut(const std::string& key, const std::string& body)
    {
        // m_raw keeps the peer's default credentials and endpoint whatever build() was given, so a
        // test can still inspect the peer while its storage has a wrong key or a dead endpoint.
        return rawCall([&](auto done) { m_raw.put(key, body, {}, done); }).status;
    }
    engine::S3Result peerGet(const std::string& key)
    {
        return rawCall([&](auto done) { m_raw.get(key, {}, done); });
    }
    int peerDelete(const std::string& key)
    {
        return rawCall([&](auto done) { m_raw.remove(key, "", done); }).status;
    }

    // The bucket name is the first folder: mirror("s3/up.bin") is docs/velmora/s3/up.bin.
    std::filesystem::path mirror(const std::string& key) const { return docs / "velmora" / key; }
    static std::string readFile(const std::filesystem::path& file)
    {
        std::ifstream in(file, std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        // A file that can't be opened leaves `in` failed. An empty file sets the fail bit on `s`
        // only, so it reads as "" and not as missing.
        return in ? s.str() : std::string("<missing>");
    }
    static void writeFile(const std::filesystem::path& file, const std::string& bytes)
    {
        std::filesystem::create_directories(file.parent_path());
        // The temporary stream closes at the end of the statement, so the bytes are on file before
        // the code under test looks for them.
        std::ofstream(file, std::ios::binary) << bytes;
    }

    static inline S3Peer* s_peer = nullptr;
    static inline std::string s_startError;

    // Members are destroyed in reverse order: storage goes before the reports and runtime it was
    // built with, and the temporary folder is removed last. `docs` is derived from docsDir and
    // must stay below it.
    QTemporaryDir docsDir;
    std::filesystem::path docs = std::filesystem::path(docsDir.path().toStdString()) / "documents";
    engine::Runtime runtime;
    engine::ManualNetworkReports reports{engine::NetworkReach::Online};
    std::unique_ptr<app::CloudStorage> storage;

private:
    engine::HttpClient m_rawHttp{runtime};
    // gtest constructs the fixture after SetUpTestSuite(), so the endpoint of the started peer is
    // known by now.
    engine::S3Client m_raw{m_rawHttp,
                           {.bucket = "velmora",
                            .accessKeyId = S3Peer::DefaultAccessKeyId,
                            .secretAccessKey = S3Peer::DefaultSecret,
                            .endpoint = s_peer ? s_peer->endpoint() : std::string()}};

    template <typename Start> engine::S3Result rawCall(Start start)
    {
        std::optional<engine::S3Result> result;
        start([&](const engine::S3Result& r) { result = r; });
        EXPECT_TRUE(waitUntil([&] { return result.has_value(); }));
        return result.value_or(engine::S3Result{true});
    }
};

/// Every text a result carries, for checks that something never shows in one.
inline std::string everyText(const app::CloudResult& r)
{
    // The bars keep neighbouring texts from running together into a false match. A numeric
    // parameter adds nothing: a missing object read by GetData begins as
    // "CLOUD_S3.GET_DATA|ERR-GET_S3_BAD_RSP|", without the 404.
    std::string all = r.ErrorMessageModule.value_or("") + "|" + r.ErrorMessageKey.value_or("") + "|";
    if (r.ErrorMessageParam)
        if (const auto* text = std::get_if<std::string>(&*r.ErrorMessageParam))
            all += *text;
    if (r.text())
        all += "|" + *r.text();
    if (r.json())
        all += "|" + r.json()->dump();
    return all;
}

} // namespace velmora::test
