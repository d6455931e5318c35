// SPDX-License-Identifier: MIT
#include "engine/net/S3Addressing.h"

#include <gtest/gtest.h>

using namespace velmora::engine;

namespace {

struct KeyCase {
    const char* name;
    const char* key;
    const char* encoded;
};

const KeyCase keyCases[] = {
    {"PlainKeyKeepsItsFolders", "v1.0/pizza-shops/credits.html", "v1.0/pizza-shops/credits.html"},
    {"SpaceIsPercentTwenty", "my order.json", "my%20order.json"},
    {"PlusIsEncodedNotASpace", "a+b.json", "a%2Bb.json"},
    {"NonAsciiAsUtf8Bytes", "caf\xC3\xA9/cr\xC3\xA8me.json", "caf%C3%A9/cr%C3%A8me.json"},
    {"SubDelimitersAndQueryMarks", "x?y#z&w=1;!'()*,$", "x%3Fy%23z%26w%3D1%3B%21%27%28%29%2A%2C%24"},
    {"UnreservedStayAsTheyAre", "A-z_0.9~", "A-z_0.9~"},
    {"PercentItselfIsEncoded", "100%.txt", "100%25.txt"},
};

class ObjectKeys : public ::testing::TestWithParam<KeyCase> {};

} // namespace

TEST_P(ObjectKeys, AreEncodedTheSameInTheAddressAndTheSignedResource)
{
    const KeyCase& c = GetParam();
    const S3Target t = objectTarget({"http://127.0.0.1:4568", "velmora", true}, c.key);
    EXPECT_EQ(t.url, std::string("http://127.0.0.1:4568/velmora/") + c.encoded);
    EXPECT_EQ(t.resource, std::string("/velmora/") + c.encoded);
}

INSTANTIATE_TEST_SUITE_P(S3Addressing, ObjectKeys, ::testing::ValuesIn(keyCases),
                         [](const auto& row) { return std::string(row.param.name); });

TEST(S3Addressing, EndpointStyles)
{
    struct Case {
        S3Endpoint endpoint;
        const char* objectUrl;
        const char* objectResource;
        const char* bucketUrl;
        const char* bucketResource;
    };
    const Case cases[] = {
        // Path style lists "/bucket" with no slash after it.
        {{"https://s3.eu-west-3.amazonaws.com", "velmora", true},
         "https://s3.eu-west-3.amazonaws.com/velmora/k.json",
         "/velmora/k.json",
         "https://s3.eu-west-3.amazonaws.com/velmora",
         "/velmora"},
        {{"https://s3.eu-west-3.amazonaws.com", "velmora", false},
         "https://velmora.s3.eu-west-3.amazonaws.com/k.json",
         "/velmora/k.json",
         "https://velmora.s3.eu-west-3.amazonaws.com/",
         "/velmora/"},
        {{"http://minio.local:9000/", "velmora", true},
         "http://minio.local:9000/velmora/k.json",
         "/velmora/k.json",
         "http://minio.local:9000/velmora",
         "/velmora"},
        {{"storage.example.net", "velmora", false},
         "https://velmora.storage.example.net/k.json",
         "/velmora/k.json",
         "https://velmora.storage.example.net/",
         "/velmora/"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.endpoint.endpoint + (c.endpoint.pathStyle ? " path" : " virtual host"));
        const S3Target object = objectTarget(c.endpoint, "k.json");
        EXPECT_EQ(object.url, c.objectUrl);
        EXPECT_EQ(object.resource, c.objectResource);
        const S3Target bucket = bucketTarget(c.endpoint);
        EXPECT_EQ(bucket.url, c.bucketUrl);
        EXPECT_EQ(bucket.resource, c.bucketResource);
    }
}
