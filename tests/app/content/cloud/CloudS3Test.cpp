// SPDX-License-Identifier: MIT
#include "app/content/cloud/CloudS3.h"

#include "tests/app/content/cloud/CloudPeerFixture.h"

using namespace velmora;
using namespace velmora::app;
using velmora::test::CloudPeer;
using velmora::test::everyText;
namespace fs = std::filesystem;

namespace {

// `param` also selects how the parameter is compared: an int is an exact status, the string "*"
// accepts any text that isn't empty, and any other string, the empty one included, must match
// exactly.
struct Expected {
    bool isError;
    const char* module;
    const char* key;
    CloudParam param;
};

// Module and key are compared as optionals, so an absent field doesn't equal an empty one: a
// success with key "" must really carry an empty key. The function returns void because
// ASSERT_TRUE needs that.
void expectRecord(const CloudResult& r, const Expected& e)
{
    EXPECT_EQ(r.isError, std::optional<bool>(e.isError));
    EXPECT_EQ(r.ErrorMessageModule, std::optional<std::string>(e.module));
    EXPECT_EQ(r.ErrorMessageKey, std::optional<std::string>(e.key));
    if (const auto* status = std::get_if<int>(&e.param)) {
        EXPECT_EQ(r.ErrorMessageParam, std::optional<CloudParam>(*status));
    } else if (std::get<std::string>(e.param) == "*") {
        // Stops before the next line would dereference an empty optional. The wording comes from
        // the transport and may differ between systems, so it is only required to exist.
        ASSERT_TRUE(r.ErrorMessageParam);
        EXPECT_FALSE(std::get<std::string>(*r.ErrorMessageParam).empty()) << "the transport's message";
    } else {
        EXPECT_EQ(r.ErrorMessageParam, std::optional<CloudParam>(e.param));
    }
    // A failure must carry no content. Successes are not checked for it here, since what they
    // carry depends on the operation; the tests look at that themselves.
    if (e.isError) {
        EXPECT_FALSE(r.Data);
        EXPECT_EQ(r.DataLength, 0u);
    }
}

using Start = std::function<void(CloudS3&, CloudCallback)>;

// The storage is an argument of `start` and not captured, so a table of cases holds no reference
// to a storage that build() may replace.
struct OperationCase {
    const char* name;
    Start start;
    Expected expected;
};

} // namespace

class CloudS3Peer : public CloudPeer {};

TEST_F(CloudS3Peer, EveryOperationGivesItsRecord)
{
    // Two objects, because the Delete case removes gone.json while the read cases need there.json
    // to remain. Without both puts the expected records would be wrong, hence ASSERT.
    ASSERT_EQ(peerPut("s3/there.json", "{\"a\":1}"), 200);
    ASSERT_EQ(peerPut("s3/gone.json", "{}"), 200);
    // The explicit length keeps all three bytes; as a plain C string the literal would end at its
    // leading zero. putFileASync takes its content from the mirror, so the file has to be there
    // before the upload.
    writeFile(mirror("s3/up.bin"), std::string("\0\1\2", 3));
    // A refused or missing object gives a _BAD_RSP key with the status, as in 404 for none.json.
    // PutFileWithoutMirrorFile has no status to report, because no.bin isn't in the mirror, so its
    // key is ERR-PUT_S3 with a message. A successful GetFile differs from the other successes in
    // that its module is empty too.
    const OperationCase cases[] = {
        {"GetData",
         [](CloudS3& s, CloudCallback cb) { s.getDataASync("s3", "there.json", "json", cb); },
         {false, "CLOUD_S3.GET_DATA", "", std::string()}},
        {"GetDataMissing",
         [](CloudS3& s, CloudCallback cb) { s.getDataASync("s3", "none.json", "json", cb); },
         {true, "CLOUD_S3.GET_DATA", "ERR-GET_S3_BAD_RSP", 404}},
        {"GetFile",
         [](CloudS3& s, CloudCallback cb) { s.getFileASync("s3", "there.json", "zip", cb); },
         {false, "", "", std::string()}},
        {"GetFileMissing",
         [](CloudS3& s, CloudCallback cb) { s.getFileASync("s3", "none.zip", "zip", cb, 30); },
         {true, "CLOUD_S3.GET_FILE", "ERR-GET_S3_BAD_RSP", 404}},
        {"PutData",
         [](CloudS3& s, CloudCallback cb) { s.putDataASync(std::string("x"), "s3", "p.txt", "txt", cb); },
         {false, "CLOUD_S3.PUT_DATA", "", std::string()}},
        {"PutFile",
         [](CloudS3& s, CloudCallback cb) { s.putFileASync("s3", "up.bin", "zip", cb); },
         {false, "CLOUD_S3.PUT_FILE", "", std::string()}},
        {"PutFileWithoutMirrorFile",
         [](CloudS3& s, CloudCallback cb) { s.putFileASync("s3", "no.bin", "zip", cb); },
         {true, "CLOUD_S3.PUT_FILE", "ERR-PUT_S3", std::string("*")}},
        {"Delete",
         [](CloudS3& s, CloudCallback cb) { s.deleteFileASync("s3", "gone.json", cb); },
         {false, "CLOUD_S3.DEL_FILE", "", std::string()}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // run() waits for the answer before the next case starts, so every record belongs to the
        // case named in the trace.
        const Answer a = run([&](CloudCallback cb) { c.start(s3(), cb); });
        expectRecord(a.result, c.expected);
        EXPECT_EQ(a.path, "s3");
    }
    // The records alone could claim success, so the effects are read back through the peer's own
    // client: the deleted object is gone and the upload arrived with its zero byte intact.
    EXPECT_EQ(peerGet("s3/gone.json").status, 404);
    EXPECT_TRUE(s3().localFileExist("s3", "up.bin"));
    EXPECT_EQ(peerGet("s3/up.bin").body, std::string("\0\1\2", 3));
    EXPECT_EQ(peerGet("s3/p.txt").body, "x");
    EXPECT_TRUE(fs::exists(mirror("s3"))) << "reads make the mirror folder first";
}

TEST_F(CloudS3Peer, ContentComesAsTextAndIsNotMirroredByADataRead)
{
    ASSERT_EQ(peerPut("txt/a.json", "{\"b\": [1, 2]}"), 200);
    const Answer a = run([&](CloudCallback cb) { s3().getDataASync("txt", "a.json", "json", cb); });
    ASSERT_TRUE(a.result.text());
    // The spaces after the colon and the comma survive, which shows that the text is passed on as
    // received and not parsed and written out again, even for type "json". Its 13 characters are
    // the DataLength below.
    EXPECT_EQ(*a.result.text(), "{\"b\": [1, 2]}");
    EXPECT_EQ(a.result.DataLength, 13u);
    EXPECT_FALSE(fs::exists(mirror("txt/a.json")));
}

TEST_F(CloudS3Peer, TheStorageRefusingUsGivesBadAnswerRecords)
{
    ASSERT_EQ(peerPut("deny/a.json", "{}"), 200);
    // Only the secret differs, so the peer is reached and answers with a refusal; a wrong endpoint
    // would produce transport records instead.
    CloudSettings wrong = settingsFor(*s_peer);
    wrong.secretAccessKey = "vElMoRa0LocalPeerSecret0NotForUse0Wrong0";
    build(wrong);
    // Without this file PutFile would fail on the mirror with ERR-PUT_S3 and the 403 would not be
    // seen.
    writeFile(mirror("deny/f.bin"), "f");
    const OperationCase cases[] = {
        {"GetData",
         [](CloudS3& s, CloudCallback cb) { s.getDataASync("deny", "a.json", "json", cb); },
         {true, "CLOUD_S3.GET_DATA", "ERR-GET_S3_BAD_RSP", 403}},
        {"GetFile",
         [](CloudS3& s, CloudCallback cb) { s.getFileASync("deny", "a.json", "zip", cb); },
         {true, "CLOUD_S3.GET_FILE", "ERR-GET_S3_BAD_RSP", 403}},
        {"PutData",
         [](CloudS3& s, CloudCallback cb) { s.putDataASync(std::string("x"), "deny", "b", "txt", cb); },
         {true, "CLOUD_S3.PUT_DATA", "ERR-PUT_S3_BAD_RSP", 403}},
        {"PutFile",
         [](CloudS3& s, CloudCallback cb) { s.putFileASync("deny", "f.bin", "zip", cb); },
         {true, "CLOUD_S3.PUT_FILE", "ERR-PUT_S3_BAD_RSP", 403}},
        {"Delete",
         [](CloudS3& s, CloudCallback cb) { s.deleteFileASync("deny", "a.json", cb); },
         {true, "CLOUD_S3.DEL_FILE", "ERR-DEL_S3_BAD_RSP", 403}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Answer a = run([&](CloudCallback cb) { c.start(s3(), cb); });
        expectRecord(a.result, c.expected);
        // The secret must not show up in the module, key, message or content of a record, since
        // those may be displayed or logged.
        EXPECT_EQ(everyText(a.result).find(wrong.secretAccessKey), std::string::npos);
    }
    // A refused listing is a failure, not an empty folder.
    const CloudResult listed = list("deny/");
    EXPECT_TRUE(listed.failed());
    EXPECT_EQ(listed.ErrorMessageKey, "ERR-LST_S3_BAD_RSP");
    EXPECT_EQ(listed.ErrorMessageParam, CloudParam(403));
    // This read uses the right secret, so a 200 proves that the object survived.
    EXPECT_EQ(peerGet("deny/a.json").status, 200) << "the refused delete removed nothing";
}

TEST_F(CloudS3Peer, TransportFailuresCarryTheTransportsMessage)
{
    CloudSettings nowhere = settingsFor(*s_peer);
    // The probe port still belongs to the live peer, so the probe would find a connection; the
    // failures come from the requests themselves.
    nowhere.endpoint = "http://127.0.0.1:" + std::to_string(test::closedPort());
    build(nowhere);
    writeFile(mirror("net/f.bin"), "f");
    // No answer arrives, so there is no status and each parameter is the transport's message. Keys
    // are compared letter by letter: GetData's is ERR_GET_S3 with an underscore after ERR, the
    // others have a hyphen there.
    const OperationCase cases[] = {
        {"GetData",
         [](CloudS3& s, CloudCallback cb) { s.getDataASync("net", "a.json", "json", cb); },
         {true, "CLOUD_S3.GET_DATA", "ERR_GET_S3", std::string("*")}},
        {"GetFile",
         [](CloudS3& s, CloudCallback cb) { s.getFileASync("net", "a.zip", "zip", cb); },
         {true, "CLOUD_S3.GET_FILE", "ERR-GET_S3", std::string("*")}},
        {"PutData",
         [](CloudS3& s, CloudCallback cb) { s.putDataASync(std::string("x"), "net", "b", "txt", cb); },
         {true, "CLOUD_S3.PUT_DATA", "ERR-PUT_S3", std::string("*")}},
        {"PutFile",
         [](CloudS3& s, CloudCallback cb) { s.putFileASync("net", "f.bin", "zip", cb); },
         {true, "CLOUD_S3.PUT_FILE", "ERR-PUT_S3", std::string("*")}},
        {"Delete",
         [](CloudS3& s, CloudCallback cb) { s.deleteFileASync("net", "a.json", cb); },
         {true, "CLOUD_S3.DEL_FILE", "ERR-DEL_S3", std::string("*")}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Answer a = run([&](CloudCallback cb) { c.start(s3(), cb); });
        expectRecord(a.result, c.expected);
        EXPECT_EQ(everyText(a.result).find(nowhere.secretAccessKey), std::string::npos);
    }
    const CloudResult listed = list("net/");
    EXPECT_TRUE(listed.failed());
    EXPECT_EQ(listed.ErrorMessageModule, "CLOUD_S3.LST_FILE");
    EXPECT_EQ(listed.ErrorMessageKey, "ERR-LST_S3");
    // A failed listing reports no entries, so failed() is what tells it from an empty folder.
    EXPECT_EQ(listed.DataLength, 0u);
}

TEST_F(CloudS3Peer, AMirrorFolderThatCannotBeMadeStopsTheRequestAtOnce)
{
    // A folder can't be created below a plain file, so making blocked/deeper fails whatever the
    // rights of the user running the test.
    writeFile(docs / "velmora" / "blocked", "a plain file where a folder should be");
    const std::string folder = (docs / "velmora" / "blocked" / "deeper").string();
    // The parameter is the full path of the folder that could not be made, compared exactly. The
    // two reads use different keys for the same cause: ERR-CREATE_EXIST_PATH for data and
    // ERR-CREATE_EXIST_DIR for a file.
    const OperationCase cases[] = {
        {"GetData",
         [](CloudS3& s, CloudCallback cb) { s.getDataASync("blocked/deeper", "a.json", "json", cb); },
         {true, "CLOUD_S3.GET_DATA", "ERR-CREATE_EXIST_PATH", folder}},
        {"GetFile",
         [](CloudS3& s, CloudCallback cb) { s.getFileASync("blocked/deeper", "a.zip", "zip", cb); },
         {true, "CLOUD_S3.GET_FILE", "ERR-CREATE_EXIST_DIR", folder}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // runAtOnce() doesn't wait, so the record has to be delivered inside the call itself.
        expectRecord(runAtOnce([&](CloudCallback cb) { c.start(s3(), cb); }).result, c.expected);
    }
}
