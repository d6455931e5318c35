// SPDX-License-Identifier: MIT
#include "app/content/cloud/CloudS3.h"

#include "tests/app/content/cloud/CloudPeerFixture.h"
#include "tests/support/CannedHttpServer.h"

using namespace velmora;
using namespace velmora::app;
using velmora::test::CannedHttpServer;

namespace {

// Points the storage layer at a canned local server and reads the authorization header of the
// requests that arrive there. The operations run one after another through the fixture's run(),
// and a listing follows. The test judges what was sent; what the operations report back is not
// looked at.
class CloudSignature : public velmora::test::CloudPeer {};

} // namespace

// The storage settings reach the client: with version 4 configured, every kind of request the layer
// makes carries a version-4 signature for the configured region.
TEST_F(CloudSignature, VersionFourFromTheSettingsSignsEveryOperation)
{
    CannedHttpServer server;
    server.answer(CannedHttpServer::response(200, "<ListBucketResult/>"));
    CloudSettings v4 = settingsFor(*s_peer);
    // Only the endpoint, signature and region change: the access key stays the peer's, and the
    // expected credential is built from it.
    v4.endpoint = server.url("");
    v4.signature = engine::S3Signature::V4;
    v4.region = "eu-west-3";
    build(v4);
    // putFileASync() gets just a folder and a name, so the file it uploads is put into the local
    // mirror first.
    writeFile(mirror("sig/f.bin"), "f");
    const std::function<void(CloudS3&, CloudCallback)> operations[] = {
        [](CloudS3& s, CloudCallback cb) { s.getDataASync("sig", "a.json", "json", cb); },
        [](CloudS3& s, CloudCallback cb) { s.getFileASync("sig", "a.zip", "zip", cb); },
        [](CloudS3& s, CloudCallback cb) { s.putDataASync(std::string("x"), "sig", "b", "txt", cb); },
        [](CloudS3& s, CloudCallback cb) { s.putFileASync("sig", "f.bin", "zip", cb); },
        [](CloudS3& s, CloudCallback cb) { s.deleteFileASync("sig", "a.json", cb); },
    };
    const std::string credential = "AWS4-HMAC-SHA256 Credential=" + v4.accessKeyId + "/";
    for (const auto& operation : operations) {
        // The count proves that the operation sent exactly one request. Without it, back() could
        // be the header of the operation before.
        const std::size_t before = server.received().size();
        run([&](CloudCallback cb) { operation(s3(), cb); });
        ASSERT_EQ(server.received().size(), before + 1);
        const std::string& authorization = server.received().back().headers.at("authorization");
        // rfind() with position 0 matches only at the start, so this tests a prefix.
        EXPECT_EQ(authorization.rfind(credential, 0), 0u) << authorization;
        // In a version-4 credential the date stands between the key and the region. It changes
        // daily, so the region is looked for separately.
        EXPECT_NE(authorization.find("/eu-west-3/s3/aws4_request, "), std::string::npos) << authorization;
    }
    list("sig/");
    ASSERT_FALSE(server.received().empty());
    EXPECT_EQ(server.received().back().headers.at("authorization").rfind(credential, 0), 0u);
}
