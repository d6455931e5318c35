// SPDX-License-Identifier: MIT
#include "app/content/cloud/CloudCache.h"

#include "app/core/Events.h"
#include "tests/app/content/cloud/CloudPeerFixture.h"
#include "tests/app/content/cloud/PeerFront.h"

using namespace velmora;
using namespace velmora::app;
using velmora::test::CloudPeer;
using velmora::test::everyText;
using velmora::test::S3Peer;
namespace fs = std::filesystem;
using json = nlohmann::ordered_json;

namespace {

// Runs the cloud cache against an S3 peer and checks how it works with the mirror, the local
// copies of the objects under the documents folder. A read from storage leaves its bytes in the
// mirror, and the mirror answers when the network is away or the object is gone, broken or too
// large. A write goes to the mirror first and then to storage; if the upload cannot be done, its
// key stays in DataInCache, and reads of that key come from the mirror. The direct level behind
// s3() keeps no such copies.
const json sample = json::parse(R"({"shop": "A1", "caf\u00e9": [1, 2.5, {"deep": true}], "empty": {}})");

// The two ways the app finds itself offline.
enum class Offline { NoNetworkReported, ProbeHostUnreachable };

// GoogleTest wants these suffixes unique and made of letters, digits or underscores. A new Offline
// value needs its own name here, or it would clash with ProbeHostUnreachable.
std::string offlineName(const ::testing::TestParamInfo<Offline>& info)
{
    return info.param == Offline::NoNetworkReported ? "NoNetworkReported" : "ProbeHostUnreachable";
}

} // namespace

// Adds a way offline and back to the peer fixture. goOffline remembers which way it took, because
// goOnline has to undo that same one, so the calls belong in that order.
class CloudCachePeer : public CloudPeer {
protected:
    // Returns void because the ASSERT macros leave the function with a plain return.
    void goOffline(Offline how)
    {
        m_offline = how;
        if (how == Offline::NoNetworkReported) {
            reports.set(engine::NetworkReach::Disconnected);
        } else {
            // Kept because goOnline must later listen on this very port, the one the rebuilt
            // storage probes.
            m_probePort = test::closedPort();
            build(*s_peer, m_probePort); // the network is there, the probe host does not answer
        }
        ASSERT_FALSE(storage->networkHelper().isConnected());
    }
    /// The way back: the platform reports the network, or the probe host answers the next re-probe.
    void goOnline()
    {
        if (m_offline == Offline::NoNetworkReported) {
            reports.set(engine::NetworkReach::Online);
        } else {
            ASSERT_TRUE(m_probeHost.listen(QHostAddress::LocalHost, static_cast<quint16>(m_probePort)));
            // Opening the port announces nothing to the app, so the runtime is moved on by the
            // helper's first retry delay to make the next probe due.
            runtime.advance(NetworkHelper::FirstRetryMs);
        }
        ASSERT_EQ(storage->networkHelper().reachability(), true);
    }

private:
    // The way goOffline took; goOnline chooses its branch by it.
    Offline m_offline = Offline::NoNetworkReported;
    // The port the probe is aimed at; 0 until goOffline takes the ProbeHostUnreachable way.
    int m_probePort = 0;
    // Plays the probe host once goOnline opens it. As a member it stays open for the rest of the
    // test, past the end of goOnline.
    QTcpServer m_probeHost;
};

// Reads three types through both calls and compares the answer and the mirror file with what was
// stored. JSON comes back as a parsed value, the other types as text.
TEST_F(CloudCachePeer, ReadsKeepAMirrorCopyOfTheBytesAsTheyCame)
{
    // Ten bytes, with two NULs and a 0xFF among them; the explicit length keeps what follows the
    // first NUL.
    const std::string binary("PK\3\4\0\0zip\xff", 10);
    ASSERT_EQ(peerPut("read/a.json", sample.dump()), 200);
    // The two-byte letter and the CRLF would show any change of encoding or line ends on the way.
    ASSERT_EQ(peerPut("read/b.html", "<p>caf\xC3\xA9</p>\r\n"), 200);
    ASSERT_EQ(peerPut("read/c.zip", binary), 200);
    struct Case {
        const char* name;
        bool download;
        const char* file;
        const char* type;
        std::string mirrored;
        // On success getS3DataASync still names its module, while getS3FileASync leaves an empty
        // text.
        const char* module;
    };
    const Case cases[] = {
        {"DataJson", false, "a.json", "json", sample.dump(), "CLOUD_S3.GET_DATA"},
        {"DataHtml", false, "b.html", "html", "<p>caf\xC3\xA9</p>\r\n", "CLOUD_S3.GET_DATA"},
        {"DataZip", false, "c.zip", "zip", binary, "CLOUD_S3.GET_DATA"},
        {"FileJson", true, "a.json", "json", sample.dump(), ""},
        {"FileHtml", true, "b.html", "html", "<p>caf\xC3\xA9</p>\r\n", ""},
        {"FileZip", true, "c.zip", "zip", binary, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The File cases read the same keys as the Data cases, so the earlier copy has to go
        // first; the last check then proves that this read wrote the file.
        fs::remove(mirror(std::string("read/") + c.file));
        const Answer a = run([&](CloudCallback cb) {
            if (c.download)
                cache().getS3FileASync("read", c.file, c.type, cb);
            else
                cache().getS3DataASync("read", c.file, c.type, cb);
        });
        EXPECT_EQ(a.path, "read");
        EXPECT_EQ(a.name, c.file);
        EXPECT_EQ(a.result.isError, false);
        EXPECT_EQ(a.result.ErrorMessageModule, c.module);
        EXPECT_EQ(a.result.ErrorMessageKey, "");
        EXPECT_EQ(a.result.ErrorMessageParam, CloudParam(std::string()));
        if (std::string(c.type) == "json") {
            ASSERT_TRUE(a.result.json());
            EXPECT_EQ(*a.result.json(), sample);
            EXPECT_EQ(a.result.DataLength, sample.dump().size());
        } else {
            ASSERT_TRUE(a.result.text());
            EXPECT_EQ(*a.result.text(), c.mirrored);
            EXPECT_EQ(a.result.DataLength, c.mirrored.size());
        }
        // JSON too stays as it came, compact here, whereas putS3DataASync indents the copy it
        // writes.
        EXPECT_EQ(readFile(mirror(std::string("read/") + c.file)), c.mirrored);
    }
}

// A download that streamed into the mirror is handed on unread: reading it back on the way would hold
// the whole object in memory for a caller that only wants the file. Its text comes from the mirror
// when first asked for, so a copy changed meanwhile shows through.
TEST_F(CloudCachePeer, AStreamedDownloadIsReadFromTheMirrorOnlyWhenAsked)
{
    ASSERT_EQ(peerPut("lazy/big.zip", "as stored"), 200);
    const Answer a = run([&](CloudCallback cb) { cache().getS3FileASync("lazy", "big.zip", "zip", cb); });
    ASSERT_FALSE(a.result.failed());
    EXPECT_EQ(a.result.DataLength, 9u);
    EXPECT_EQ(readFile(mirror("lazy/big.zip")), "as stored");
    // Nine characters, as many as "as stored", so the length cannot tell the two copies apart and
    // the text has to.
    writeFile(mirror("lazy/big.zip"), "rewritten");
    ASSERT_TRUE(a.result.text());
    EXPECT_EQ(*a.result.text(), "rewritten");
}

// Runs its tests once for each way offline given to the instantiation below.
class CloudCacheOffline : public CloudCachePeer, public ::testing::WithParamInterface<Offline> {};

// Fills the mirror while online, then goes offline and expects both calls to answer from the
// copies, or with a local error where there is none.
TEST_P(CloudCacheOffline, ReadsComeFromTheMirrorAtOnce)
{
    ASSERT_EQ(peerPut("off/seen.json", R"({"v": 1})"), 200);
    ASSERT_EQ(peerPut("off/seen.zip", "zip-1"), 200);
    ASSERT_FALSE(run([&](CloudCallback cb) {
                     cache().getS3FileASync("off", "seen.json", "json", cb);
                 }).result.failed());
    ASSERT_FALSE(
        run([&](CloudCallback cb) { cache().getS3FileASync("off", "seen.zip", "zip", cb); }).result.failed());
    // Storage now holds v 2 and the mirror v 1, so the answer below tells which of them was read.
    ASSERT_EQ(peerPut("off/seen.json", R"({"v": 2})"), 200);

    goOffline(GetParam());
    int progress = 0;
    // Counts progress events to show that a read from the mirror moves no progress bar.
    engine::Subscription counting(runtime.events(), events::progressPopupProgressUp,
                                  [&](const engine::Event&) { ++progress; });

    const Answer older =
        runAtOnce([&](CloudCallback cb) { cache().getS3FileASync("off", "seen.json", "json", cb); });
    EXPECT_EQ(older.result.isError, false);
    ASSERT_TRUE(older.result.json());
    EXPECT_EQ(*older.result.json(), json::parse(R"({"v": 1})")) << "the older copy, without error";
    EXPECT_EQ(*runAtOnce([&](CloudCallback cb) {
                   cache().getS3DataASync("off", "seen.zip", "zip", cb);
               }).result.text(),
              "zip-1");

    for (bool download : {true, false}) {
        SCOPED_TRACE(download ? "getS3FileASync" : "getS3DataASync");
        const Answer never = runAtOnce([&](CloudCallback cb) {
            if (download)
                cache().getS3FileASync("off", "never.json", "json", cb);
            else
                cache().getS3DataASync("off", "never.json", "json", cb);
        });
        EXPECT_EQ(never.result.isError, true);
        // Both calls give the same record, named after the local read and not after the call that
        // was made.
        EXPECT_EQ(never.result.ErrorMessageModule, "CLOUD.GET_LOCAL_DATA");
        EXPECT_EQ(never.result.ErrorMessageKey, "ERR-LOCAL_FILE_NOT_EXIST");
        EXPECT_EQ(never.result.ErrorMessageParam, CloudParam(mirror("off/never.json").string()));
        EXPECT_FALSE(never.result.Data);
    }
    EXPECT_EQ(progress, 0);
}

// Follows one upload through its pending life: written to the mirror and listed while offline,
// read back from there, then sent and struck off the list once the network returns.
TEST_P(CloudCacheOffline, AnOfflineWriteStaysPendingAndIsThenReadFromTheMirror)
{
    // Storage holds another version under the same key, so the read below shows which side
    // answered.
    ASSERT_EQ(peerPut("pend/order.json", R"({"from": "storage"})"), 200);
    goOffline(GetParam());
    const json mine = json::parse(R"({"from": "device", "n": 1})");
    const Answer put =
        runAtOnce([&](CloudCallback cb) { cache().putS3DataASync(mine, "pend", "order.json", "json", cb); });
    EXPECT_FALSE(put.result.isError) << "a bare record, taken as success";
    // Unset, not an empty text: the offline answer is a bare record, whereas a file upload that
    // reached storage names CLOUD_S3.PUT_FILE.
    EXPECT_FALSE(put.result.ErrorMessageModule);
    EXPECT_FALSE(put.result.Data);
    EXPECT_EQ(readFile(mirror("pend/order.json")), mine.dump(2));
    // The list is keyed by path and file name joined with a slash. This has to be an ASSERT, since
    // at() below throws when the key is absent.
    ASSERT_EQ(cache().DataInCache().count("pend/order.json"), 1u);
    // Refers into the list itself, whose entry goes once the retry succeeds, so it is used only
    // before goOnline.
    const PendingUpload& entry = cache().DataInCache().at("pend/order.json");
    EXPECT_EQ(entry.path, "pend");
    EXPECT_EQ(entry.filename, "order.json");
    EXPECT_FALSE(entry.isDeleted);

    const Answer read =
        runAtOnce([&](CloudCallback cb) { cache().getS3FileASync("pend", "order.json", "json", cb); });
    ASSERT_TRUE(read.result.json());
    EXPECT_EQ(*read.result.json(), mine) << "the pending key is served from the mirror";

    goOnline();
    // The upload finishes some time after goOnline, so the test waits for the entry to go before
    // it looks at storage.
    EXPECT_TRUE(test::waitUntil([&] { return cache().DataInCache().empty(); }))
        << "the network's return retries it";
    EXPECT_EQ(peerGet("pend/order.json").body, mine.dump())
        << "compact, as the first upload would have sent it";
}

// putS3FileASync takes its content from the mirror, so the file is laid there first and no content
// is passed.
TEST_P(CloudCacheOffline, AnOfflineFileUploadStaysPending)
{
    writeFile(mirror("pendfile/history-basket.json"), "[]");
    goOffline(GetParam());
    const Answer put = runAtOnce(
        [&](CloudCallback cb) { cache().putS3FileASync("pendfile", "history-basket.json", "json", cb); });
    EXPECT_FALSE(put.result.isError);
    EXPECT_FALSE(put.result.ErrorMessageKey);
    EXPECT_EQ(cache().DataInCache().count("pendfile/history-basket.json"), 1u);
    // The peer itself keeps running while the app counts as offline, so it can be asked directly
    // whether anything was sent.
    EXPECT_EQ(peerGet("pendfile/history-basket.json").status, 404);
}

// The tests above run twice, under names that end in /NoNetworkReported and /ProbeHostUnreachable.
INSTANTIATE_TEST_SUITE_P(Cloud, CloudCacheOffline,
                         ::testing::Values(Offline::NoNetworkReported, Offline::ProbeHostUnreachable),
                         offlineName);

TEST_F(CloudCachePeer, AMissingObjectYieldsTheMirrorCopyWithoutError)
{
    ASSERT_EQ(peerPut("miss/hours.json", R"({"open": "11:00"})"), 200);
    ASSERT_EQ(peerPut("miss/credits.html", "<h1>thanks</h1>"), 200);
    // These two reads are what puts the copies into the mirror; the deletions that follow take the
    // objects out of storage alone.
    run([&](CloudCallback cb) { cache().getS3DataASync("miss", "hours.json", "json", cb); });
    run([&](CloudCallback cb) { cache().getS3FileASync("miss", "credits.html", "html", cb); });
    ASSERT_EQ(peerDelete("miss/hours.json"), 204);
    ASSERT_EQ(peerDelete("miss/credits.html"), 204);

    const Answer data =
        run([&](CloudCallback cb) { cache().getS3DataASync("miss", "hours.json", "json", cb); });
    EXPECT_EQ(data.result.isError, false);
    // Empty here, while the same call answered from storage gives CLOUD_S3.GET_DATA.
    EXPECT_EQ(data.result.ErrorMessageModule, "");
    ASSERT_TRUE(data.result.json());
    EXPECT_EQ(*data.result.json(), json::parse(R"({"open": "11:00"})"));
    const Answer file =
        run([&](CloudCallback cb) { cache().getS3FileASync("miss", "credits.html", "html", cb); });
    EXPECT_EQ(file.result.isError, false);
    ASSERT_TRUE(file.result.text());
    EXPECT_EQ(*file.result.text(), "<h1>thanks</h1>");
    EXPECT_EQ(readFile(mirror("miss/credits.html")), "<h1>thanks</h1>") << "a 404 leaves the copy alone";
}

// JSON that breaks off must reach neither the caller nor the mirror; the last good copy answers in
// its place, without error.
TEST_F(CloudCachePeer, ABrokenJsonObjectNeverReplacesTheMirrorCopy)
{
    ASSERT_EQ(peerPut("broken/v.json", R"({"version": 3})"), 200);
    for (bool download : {false, true}) {
        SCOPED_TRACE(download ? "getS3FileASync" : "getS3DataASync");
        // The first pass leaves the broken body in storage, so the second has to put the good one
        // back before it reads.
        ASSERT_EQ(peerPut("broken/v.json", R"({"version": 3})"), 200);
        const auto read = [&] {
            return run([&](CloudCallback cb) {
                if (download)
                    cache().getS3FileASync("broken", "v.json", "json", cb);
                else
                    cache().getS3DataASync("broken", "v.json", "json", cb);
            });
        };
        ASSERT_FALSE(read().result.failed());
        ASSERT_EQ(peerPut("broken/v.json", R"({"version": 4, )"), 200);
        const Answer a = read();
        EXPECT_EQ(a.result.isError, false);
        ASSERT_TRUE(a.result.json());
        EXPECT_EQ(*a.result.json(), json::parse(R"({"version": 3})"));
        EXPECT_EQ(readFile(mirror("broken/v.json")), R"({"version": 3})");
    }
    // A local read has no further copy to fall back on, so here the broken text does come out as
    // an error.
    writeFile(mirror("broken/local.json"), "{not json");
    const Answer local =
        runAtOnce([&](CloudCallback cb) { cache().getLocalDataASync("broken", "local.json", "json", cb); });
    EXPECT_EQ(local.result.ErrorMessageKey, "ERR-LOCAL_FILE_READ");
}

// Works like the test for broken JSON, with objects that are too large: the refused body is never
// handed on, and the copy from the good read before it answers.
TEST_F(CloudCachePeer, AnObjectBeyondItsBoundFailsAndLeavesTheMirrorCopy)
{
    app::CloudSettings settings = settingsFor(*s_peer);
    settings.limits.objectBytes = 1000;
    settings.limits.archiveBytes = 2000;
    // The bound for a name is tighter than the general one: the v.json body of 209 bytes below
    // would fit into 1000 but not into 100.
    settings.limits.bytesByName = {{"v.json", 100}};
    build(settings);
    // Two runs of 100000 brackets plus the object around them, 200006 bytes in all, so this body
    // is over the bound of 1000 as well as deeply nested.
    const std::string deep = "{\"v\":" + std::string(100000, '[') + std::string(100000, ']') + "}";
    struct Case {
        const char* name;
        const char* file;
        const char* type;
        std::string good;
        std::string hostile;
    };
    // The good bodies have 14 bytes at most. Of the others, the archive's 5000 bytes pass its
    // bound of 2000, and the long a.json has 2009 bytes against 1000.
    const Case cases[] = {
        {"nested a hundred thousand levels", "a.json", "json", R"({"version": 3})", deep},
        {"an object over the bound", "a.json", "json", R"({"version": 3})",
         R"({"s": ")" + std::string(2000, 'x') + R"("})"},
        {"over the bound of its name", "v.json", "json", R"({"version": 3})",
         R"({"s": ")" + std::string(200, 'x') + R"("})"},
        {"an archive over its bound", "c.zip", "zip", "PK-good", std::string(5000, 'z')},
        {"a page over the bound", "p.html", "html", "<p>good</p>", std::string(5000, 'p')},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string key = std::string("bound/") + c.file;
        for (bool download : {false, true}) {
            SCOPED_TRACE(download ? "getS3FileASync" : "getS3DataASync");
            const auto read = [&] {
                return run([&](CloudCallback cb) {
                    if (download)
                        cache().getS3FileASync("bound", c.file, c.type, cb);
                    else
                        cache().getS3DataASync("bound", c.file, c.type, cb);
                });
            };
            // Puts the good body back, since the pass before left the refused one under this key,
            // then reads it so that the mirror holds it.
            ASSERT_EQ(peerPut(key, c.good), 200);
            ASSERT_FALSE(read().result.failed());
            ASSERT_EQ(peerPut(key, c.hostile), 200);
            // The mirror answers in place of the refused object, as it does for a broken one.
            const Answer a = read();
            EXPECT_FALSE(a.result.failed());
            EXPECT_EQ(readFile(mirror(key)), c.good);
            EXPECT_LT(fs::file_size(mirror(key)), 100u);
        }
    }
    // A mirror copy beyond the bounds (left by a build without them) is refused as unreadable.
    writeFile(mirror("bound/local.json"), deep);
    const Answer local =
        runAtOnce([&](CloudCallback cb) { cache().getLocalDataASync("bound", "local.json", "json", cb); });
    EXPECT_EQ(local.result.ErrorMessageKey, "ERR-LOCAL_FILE_READ");
}

// Of 121 keys under the prefix, the listing gives the first 100 in key order, and shows and
// removes the loading popup once around it.
TEST_F(CloudCachePeer, AListingOfMoreThan100KeysGivesTheFirst100)
{
    std::vector<std::string> all;
    for (int i = 0; i < 120; ++i) {
        char name[32];
        // Three padded digits make the order of the names that of the numbers: k002 comes before
        // k010, as k2 would not before k10.
        std::snprintf(name, sizeof name, "many/EVENT/k%03d.json", i);
        all.push_back(name);
    }
    std::vector<std::string> shuffled = all;
    // Stored from last to first, so the order of the listing cannot come from the order of the
    // uploads.
    std::reverse(shuffled.begin(), shuffled.end());
    for (const auto& key : shuffled)
        ASSERT_EQ(peerPut(key, "{}"), 200);
    // "sub" sorts after the k names, so this key too lies beyond the first 100.
    ASSERT_EQ(peerPut("many/EVENT/sub/deeper.json", "{}"), 200);

    std::vector<std::string> events;
    engine::Subscription shown(runtime.events(), events::showLoadingPopup, [&](const engine::Event& e) {
        events.push_back("show " + e.fields.text("title"));
    });
    engine::Subscription removed(runtime.events(), events::removeLoadingPopup,
                                 [&](const engine::Event&) { events.push_back("remove"); });
    const CloudResult listed = list("many/EVENT/");
    EXPECT_EQ(events, (std::vector<std::string>{"show loading", "remove"}));
    EXPECT_FALSE(listed.isError) << "a successful listing carries only its keys";
    EXPECT_FALSE(listed.ErrorMessageModule);
    EXPECT_FALSE(listed.DataLength);
    ASSERT_TRUE(listed.keys());
    // That is k000 to k099.
    EXPECT_EQ(*listed.keys(), std::vector<std::string>(all.begin(), all.begin() + 100));
}

// One value takes two forms: putS3DataASync writes it to the mirror with an indent of two and
// sends it compact. The direct level sends the same compact form.
TEST_F(CloudCachePeer, JsonIsIndentedInTheMirrorAndCompactOnTheWire)
{
    const Answer put =
        run([&](CloudCallback cb) { cache().putS3DataASync(sample, "wire", "a.json", "json", cb); });
    ASSERT_EQ(put.result.isError, false);
    EXPECT_EQ(readFile(mirror("wire/a.json")), sample.dump(2));
    EXPECT_EQ(peerGet("wire/a.json").body, sample.dump());
    // If both forms of the sample were equal, the two checks above could not tell them apart.
    EXPECT_NE(sample.dump(2), sample.dump());

    const Answer direct =
        run([&](CloudCallback cb) { s3().putDataASync(sample, "wire", "direct.json", "json", cb); });
    ASSERT_EQ(direct.result.isError, false);
    EXPECT_EQ(peerGet("wire/direct.json").body, sample.dump());
    EXPECT_FALSE(fs::exists(mirror("wire/direct.json"))) << "the direct level keeps no mirror copy";
}

// A text given as "json" would reach the shop as a quoted string where it expects an object: both
// levels refuse it before writing or sending anything.
TEST_F(CloudCachePeer, JsonPathTakesAJsonValueOnly)
{
    // The text would parse as JSON; it is refused because the content holds a string and not a
    // json value.
    const CloudContent text = std::string(R"({"order": 1})");
    const Answer cached =
        run([&](CloudCallback cb) { cache().putS3DataASync(text, "text", "a.json", "json", cb); });
    const Answer direct =
        run([&](CloudCallback cb) { s3().putDataASync(text, "text", "b.json", "json", cb); });
    for (const Answer& a : {cached, direct}) {
        EXPECT_TRUE(a.result.isError);
        EXPECT_EQ(a.result.ErrorMessageKey, cloudError::notJsonValue);
    }
    EXPECT_FALSE(fs::exists(mirror("text/a.json")));
    EXPECT_EQ(peerGet("text/a.json").status, 404);
    EXPECT_EQ(peerGet("text/b.json").status, 404);
}

// A file upload sends the mirror file's bytes as they are, with the loading popup around it.
// Without such a file the call fails with its own record.
TEST_F(CloudCachePeer, FileUploadsSendTheMirrorFileFramedByLoading)
{
    // Twelve bytes of JSON, a newline, a NUL and "tail" make 18. As a whole this is no valid JSON
    // although the type says "json", so its arrival shows that the file is not parsed on the way.
    const std::string bytes("[{\"line\":1}]\n\0tail", 18);
    writeFile(mirror("hist/order/history-basket.json"), bytes);
    std::vector<std::string> events;
    engine::Subscription shown(runtime.events(), events::showLoadingPopup,
                               [&](const engine::Event&) { events.push_back("show"); });
    engine::Subscription removed(runtime.events(), events::removeLoadingPopup,
                                 [&](const engine::Event&) { events.push_back("remove"); });
    // Subscribed to show that it stays silent: the list compared below holds just "show" and
    // "remove".
    engine::Subscription progress(runtime.events(), events::progressPopupProgressUp,
                                  [&](const engine::Event&) { events.push_back("progress"); });
    const Answer put = run(
        [&](CloudCallback cb) { cache().putS3FileASync("hist/order", "history-basket.json", "json", cb); });
    EXPECT_EQ(put.result.isError, false);
    EXPECT_EQ(put.result.ErrorMessageModule, "CLOUD_S3.PUT_FILE");
    EXPECT_EQ(events, (std::vector<std::string>{"show", "remove"}));
    EXPECT_EQ(peerGet("hist/order/history-basket.json").body, bytes);

    const Answer missing =
        runAtOnce([&](CloudCallback cb) { cache().putS3FileASync("hist", "none.json", "json", cb); });
    EXPECT_EQ(missing.result.ErrorMessageModule, "CLOUD.PUT_S3_FILE");
    EXPECT_EQ(missing.result.ErrorMessageKey, "ERR-NOT_EXIST_FILE");
    EXPECT_EQ(missing.result.ErrorMessageParam, CloudParam(mirror("hist/none.json").string()));
    EXPECT_EQ(missing.result.DataLength, 0u);
}

TEST_F(CloudCachePeer, TransfersMoveTheProgressBarUpToOne)
{
    // At 3 MiB the body is likely to arrive in several pieces and give several moves, though the
    // checks below also hold for a single one.
    ASSERT_EQ(peerPut("prog/big.zip", std::string(3 << 20, 'p')), 200);
    std::vector<std::pair<double, double>> moves;
    engine::Subscription progress(
        runtime.events(), events::progressPopupProgressUp, [&](const engine::Event& e) {
            moves.emplace_back(e.fields.number("progress"), e.fields.number("time"));
        });
    ASSERT_FALSE(run([&](CloudCallback cb) {
                     cache().getS3FileASync("prog", "big.zip", "zip", cb, 300);
                 }).result.failed());
    ASSERT_FALSE(moves.empty());
    for (std::size_t i = 0; i < moves.size(); ++i) {
        EXPECT_GT(moves[i].first, 0.0);
        EXPECT_LE(moves[i].first, 1.0);
        // A move short of the end carries the time 200 and one that reaches it carries 1, so (0.5,
        // 200) and (1, 1) both pass.
        EXPECT_EQ(moves[i].second, moves[i].first >= 1.0 ? 1.0 : 200.0);
    }
    EXPECT_EQ(moves.back(), std::make_pair(1.0, 1.0));
}

// Goes through failures on the device side, where storage works but the mirror cannot take the
// file. The records differ by call, and content that has already arrived is still handed over.
TEST_F(CloudCachePeer, LocalFailuresGiveTheirRecords)
{
    ASSERT_EQ(peerPut("loc/a.json", R"({"a": 1})"), 200);
    ASSERT_EQ(peerPut("loc/b.zip", "bytes"), 200);
    // A folder where the mirror file should go: the content arrives but cannot be kept.
    fs::create_directories(mirror("loc/a.json"));
    fs::create_directories(mirror("loc/b.zip"));
    const Answer data = run([&](CloudCallback cb) { cache().getS3DataASync("loc", "a.json", "json", cb); });
    EXPECT_EQ(data.result.isError, true);
    EXPECT_EQ(data.result.ErrorMessageModule, "CLOUD.GET_S3_DATA");
    EXPECT_EQ(data.result.ErrorMessageKey, "ERR-LOCAL_FILE_OPEN");
    EXPECT_EQ(data.result.ErrorMessageParam, CloudParam(mirror("loc/a.json").string()));
    ASSERT_TRUE(data.result.json()) << "the content read is kept";
    EXPECT_EQ(*data.result.json(), json::parse(R"({"a": 1})"));

    const Answer file = run([&](CloudCallback cb) { cache().getS3FileASync("loc", "b.zip", "zip", cb); });
    EXPECT_EQ(file.result.ErrorMessageModule, "CLOUD.GET_S3_FILE");
    EXPECT_EQ(file.result.ErrorMessageKey, "ERR-LOCAL_FILE_OPEN");
    ASSERT_TRUE(file.result.text());
    // A folder lies where the mirror file would be, so this text cannot be read from there; the
    // result has to carry the bytes itself.
    EXPECT_EQ(*file.result.text(), "bytes");
    EXPECT_EQ(file.result.DataLength, 5u);

    // The mirror is written before anything is sent, so a failure there ends the call and leaves
    // nothing pending.
    const Answer save =
        runAtOnce([&](CloudCallback cb) { cache().putS3DataASync(sample, "loc", "a.json", "json", cb); });
    EXPECT_EQ(save.result.ErrorMessageModule, "CLOUD.PUT_S3_DATA");
    EXPECT_EQ(save.result.ErrorMessageKey, "ERR-SAVE_LOCAL");
    EXPECT_EQ(save.result.DataLength, 0u);

    // A plain file where "plainfile/sub" needs a folder, so the path cannot be created. The record
    // then names the folder, not the file.
    writeFile(docs / "velmora" / "plainfile", "x");
    const Answer folder = runAtOnce(
        [&](CloudCallback cb) { cache().putS3DataASync(sample, "plainfile/sub", "a.json", "json", cb); });
    EXPECT_EQ(folder.result.ErrorMessageKey, "ERR-CREATE_EXIST_PATH");
    EXPECT_EQ(folder.result.ErrorMessageParam, CloudParam((docs / "velmora/plainfile/sub").string()));
    EXPECT_TRUE(cache().DataInCache().empty()) << "nothing was uploaded, nothing is pending";
}

TEST_F(CloudCachePeer, KeysThatWouldLeaveTheDocumentsDirectoryAreRefused)
{
    struct Key {
        const char* path;
        const char* name;
    };
    // The ways out differ: ".." alone, ".." behind a real name, an absolute path, an absolute
    // name, and ".." inside the name.
    const Key keys[] = {{"..", "escape.json"},
                        {"a/../../..", "escape.json"},
                        {"/abs", "escape.json"},
                        {"", "/escape.json"},
                        {"ok", "../../../escape.json"}};
    using Op = std::function<void(const Key&, CloudCallback)>;
    // One common signature lets the five keys run through all six operations, thirty calls in all.
    const std::pair<const char*, Op> operations[] = {
        {"getS3DataASync",
         [&](const Key& k, CloudCallback cb) {
             cache().getS3DataASync(k.path, k.name, "json", cb);
         }},
        {"getS3FileASync",
         [&](const Key& k, CloudCallback cb) {
             cache().getS3FileASync(k.path, k.name, "zip", cb);
         }},
        {"getLocalDataASync",
         [&](const Key& k, CloudCallback cb) {
             cache().getLocalDataASync(k.path, k.name, "json", cb);
         }},
        {"putS3DataASync",
         [&](const Key& k, CloudCallback cb) {
             cache().putS3DataASync(sample, k.path, k.name, "json", cb);
         }},
        {"putS3FileASync",
         [&](const Key& k, CloudCallback cb) {
             cache().putS3FileASync(k.path, k.name, "zip", cb);
         }},
        {"deleteFileASync",
         [&](const Key& k, CloudCallback cb) {
             // Deletion is called on the direct level, which must refuse the same keys with the
             // same record.
             s3().deleteFileASync(k.path, k.name, cb);
         }},
    };
    for (const auto& [opName, op] : operations)
        for (const Key& key : keys) {
            SCOPED_TRACE(std::string(opName) + " " + key.path + " " + key.name);
            const Answer a = runAtOnce([&](CloudCallback cb) { op(key, cb); });
            EXPECT_EQ(a.result.isError, true);
            EXPECT_EQ(a.result.ErrorMessageKey, "ERR-INVALID_KEY");
            EXPECT_FALSE(a.result.Data);
        }
    // An error record alone does not prove that nothing was written, so the folder is searched for
    // the file as well.
    for (const auto& entry : fs::recursive_directory_iterator(docsDir.path().toStdString()))
        EXPECT_EQ(entry.path().filename() == "escape.json", false) << entry.path();
    EXPECT_FALSE(fs::exists("/abs/escape.json"));
    EXPECT_TRUE(cache().DataInCache().empty());
}

// Takes storage away in the middle of a download, then tries the other operations. Where the
// mirror has a copy it answers; where it has none, or the operation needs storage, an error record
// must come back.
TEST_F(CloudCachePeer, APeerStoppedMidRunGivesMirrorCopiesAndFailuresButNeverHangs)
{
    // The test stops this peer midway, so it starts one of its own and leaves alone s_peer, which
    // other tests build on.
    S3Peer own;
    std::string error;
    ASSERT_TRUE(own.start(&error)) << error;
    // Storage and probe go through a port the test holds, so that no other process on the machine
    // can answer there once the peer is gone.
    test::PeerFront front(own.port());
    ASSERT_TRUE(front.isListening());
    // Probe and storage are set separately, and both have to point at the front; the rebuild below
    // puts them to use.
    app::CloudSettings settings = settingsFor(own, front.port());
    settings.endpoint = front.endpoint();
    build(settings);
    // 4 MiB, far more than the 64 KiB the front lets through later, so that download cannot
    // complete.
    const std::string content(4 << 20, 'm');
    {
        // Seeds the object straight at the peer, past both the front and the cache, so this upload
        // leaves no mirror copy. The block ends the client before the test goes on.
        engine::HttpClient http(runtime);
        engine::S3Client seed(http, {.bucket = "velmora",
                                     .accessKeyId = own.accessKeyId(),
                                     .secretAccessKey = own.secret(),
                                     .endpoint = own.endpoint()});
        std::optional<int> seeded;
        seed.put("mid/big.zip", content, {}, [&](const engine::S3Result& r) { seeded = r.status; });
        ASSERT_TRUE(test::waitUntil([&] { return seeded.has_value(); }));
        ASSERT_EQ(seeded, 200);
    }
    // Makes the whole mirror copy that has to answer once the peer is gone.
    ASSERT_FALSE(
        run([&](CloudCallback cb) { cache().getS3DataASync("mid", "big.zip", "zip", cb); }).result.failed());

    // One download cut midway by the peer going away: the mirror copy answers, and stays whole.
    // The front holds the rest of the answer back, so the download has surely begun and not ended.
    front.passOnly(64 << 10);
    // Empty as long as the download runs; the callback fills it.
    std::optional<CloudResult> inFlight;
    cache().getS3FileASync("mid", "big.zip", "zip",
                           [&](const auto&, const auto&, const CloudResult& r) { inFlight = r; });
    // Also ends when the download has finished, so that case fails at the next line instead of
    // waiting for a hold that would not come.
    ASSERT_TRUE(test::waitUntil([&] { return front.isHoldingBack() || inFlight; }));
    ASSERT_FALSE(inFlight) << "the download ended before the peer went away";
    own.stop();
    front.shut();
    ASSERT_TRUE(test::waitUntil([&] { return inFlight.has_value(); }));
    EXPECT_EQ(inFlight->isError, false) << "from the mirror, the content is there";
    // The full length, not the part received before the cut, since the answer comes from the
    // mirror copy.
    EXPECT_EQ(inFlight->DataLength, content.size());
    EXPECT_EQ(readFile(mirror("mid/big.zip")), content);
    for (const auto& entry : fs::directory_iterator(mirror("mid")))
        EXPECT_EQ(entry.path().filename(), "big.zip") << "a cut download leaves no part behind";

    // The app still counts itself as online, so the reads of big.zip and never.json below try
    // storage first and turn to the mirror when that fails.
    EXPECT_TRUE(storage->networkHelper().isConnected()) << "nothing told the probe";
    const Answer cached = run([&](CloudCallback cb) { cache().getS3DataASync("mid", "big.zip", "zip", cb); });
    EXPECT_EQ(cached.result.isError, false);
    EXPECT_EQ(cached.result.DataLength, content.size());
    const Answer never =
        run([&](CloudCallback cb) { cache().getS3FileASync("mid", "never.json", "json", cb); });
    // With no copy to fall back on, the caller gets the error of the local read, not that of the
    // failed connection.
    EXPECT_EQ(never.result.ErrorMessageKey, "ERR-LOCAL_FILE_NOT_EXIST");
    const Answer put =
        run([&](CloudCallback cb) { cache().putS3DataASync(sample, "mid", "order.json", "json", cb); });
    // Unlike a write made offline, which is answered as a success, an upload that was tried and
    // failed is an error. Both leave the key pending.
    EXPECT_EQ(put.result.isError, true);
    EXPECT_EQ(put.result.ErrorMessageKey, "ERR-PUT_S3");
    // The record may end up in logs or on screen, so none of its texts may contain the secret key.
    EXPECT_EQ(everyText(put.result).find(own.secret()), std::string::npos);
    EXPECT_EQ(cache().DataInCache().count("mid/order.json"), 1u) << "a failed upload is pending";
    // The key is pending, so this read goes to the mirror at once although the app counts as
    // online.
    const Answer afterwards =
        runAtOnce([&](CloudCallback cb) { cache().getS3FileASync("mid", "order.json", "json", cb); });
    ASSERT_TRUE(afterwards.result.json());
    EXPECT_EQ(*afterwards.result.json(), sample);
    // Listing and deletion have no copy to answer from, so they report the failure under their own
    // keys.
    const CloudResult listed = list("mid/");
    EXPECT_EQ(listed.ErrorMessageKey, "ERR-LST_S3");
    EXPECT_EQ(
        run([&](CloudCallback cb) { s3().deleteFileASync("mid", "big.zip", cb); }).result.ErrorMessageKey,
        "ERR-DEL_S3");
}
