// SPDX-License-Identifier: MIT
#include "shop/S3ContentStore.h"

#include "tests/support/CannedHttpServer.h"

#include <gtest/gtest.h>

using namespace velmora;
using velmora::test::CannedHttpServer;

// The console's storage settings reach its client: version 4 signs what it publishes and removes.
TEST(S3ContentStore, VersionFourFromTheConfigurationSignsEveryRequest)
{
    CannedHttpServer server;
    server.answer(CannedHttpServer::response(200, ""));
    // The region given here is looked for again in the signatures below.
    shop::StorageConfig config{.accessKeyId = "AKIAVELMORA0TESTPEER",
                               .secretAccessKey = "s",
                               .endpoint = server.url(""),
                               .protocol = {engine::S3Signature::V4, "eu-west-3", true}};
    shop::S3ContentStore store(config);
    // Only this call's result is checked; get and remove matter for the requests they send.
    EXPECT_TRUE(store.put("v1.0/a.json", "{}", {}).ok);
    store.get("v1.0/a.json");
    store.remove("v1.0/a.json");
    // Fatal, so that the loop cannot pass by having nothing to look at.
    ASSERT_EQ(server.received().size(), 3u);
    for (const auto& received : server.received()) {
        SCOPED_TRACE(received.requestLine);
        // rfind from position 0 can match only at the start, so 0 means the header begins with
        // this text.
        EXPECT_EQ(received.headers.at("authorization")
                      .rfind("AWS4-HMAC-SHA256 Credential=AKIAVELMORA0TESTPEER/", 0),
                  0u);
        EXPECT_NE(received.headers.at("authorization").find("/eu-west-3/s3/aws4_request"), std::string::npos);
    }
}
