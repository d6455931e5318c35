// SPDX-License-Identifier: MIT
#include "engine/net/Sigv4Signer.h"

#include "engine/net/S3Addressing.h"

#include <gtest/gtest.h>

using namespace velmora::engine;

namespace {

constexpr const char* EmptyHash = "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855";

// The key pair, region and service of the published AWS SigV4 test suite, and of the published AWS
// SigV4 examples of the S3 API reference ("Authenticating Requests: Using the Authorization Header").
const Sigv4Signer suiteSigner("AKIDEXAMPLE", "wJalrXUtnFEMI/K7MDENG+bPxRfiCYEXAMPLEKEY", "us-east-1",
                              "service");
const Sigv4Signer s3Signer("AKIAIOSFODNN7EXAMPLE", "wJalrXUtnFEMI/K7MDENG/bPxRfiCYEXAMPLEKEY", "us-east-1");

using Headers = std::vector<std::pair<std::string, std::string>>;

Headers suiteHeaders(Headers more = {})
{
    Headers headers{{"Host", "example.amazonaws.com"}, {"X-Amz-Date", "20150830T123600Z"}};
    headers.insert(headers.end(), more.begin(), more.end());
    return headers;
}

Headers s3Headers(const char* payloadHash, Headers more = {})
{
    Headers headers{{"Host", "examplebucket.s3.amazonaws.com"},
                    {"x-amz-date", "20130524T000000Z"},
                    {"x-amz-content-sha256", payloadHash}};
    headers.insert(headers.end(), more.begin(), more.end());
    return headers;
}

struct PublishedVector {
    const char* name;
    const Sigv4Signer* signer;
    Sigv4Request request;
    const char* canonicalRequest;
    const char* canonicalRequestHash; ///< the last line of the published string to sign
    const char* signature;
};

// Published AWS SigV4 examples: the SigV4 test suite (its .creq, .sts and .authz files) and the
// four S3 examples of the S3 API reference. Paths and queries are written as they go on the wire.
const PublishedVector published[] = {
    {"GetVanilla",
     &suiteSigner,
     {"GET", "/", "", suiteHeaders(), EmptyHash},
     "GET\n/\n\nhost:example.amazonaws.com\nx-amz-date:20150830T123600Z\n\nhost;x-amz-date\n"
     "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855",
     "bb579772317eb040ac9ed261061d46c1f17a8133879d6129b6e1c25292927e63",
     "5fa00fa31553b73ebf1942676e86291e8372ff2a2260956d9b8aae1d763fbf31"},
    {"GetVanillaQueryOrderKeyCase",
     &suiteSigner,
     {"GET", "/", "Param2=value2&Param1=value1", suiteHeaders(), EmptyHash},
     "GET\n/\nParam1=value1&Param2=value2\nhost:example.amazonaws.com\nx-amz-date:20150830T123600Z\n\n"
     "host;x-amz-date\ne3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855",
     "816cd5b414d056048ba4f7c5386d6e0533120fb1fcfa93762cf0fc39e2cf19e0",
     "b97d918cfa904a5beff61c982a1b6f458b799221646efd99d3219ec94cdf2500"},
    {"GetVanillaQueryOrderValue",
     &suiteSigner,
     {"GET", "/", "Param1=value2&Param1=value1", suiteHeaders(), EmptyHash},
     "GET\n/\nParam1=value1&Param1=value2\nhost:example.amazonaws.com\nx-amz-date:20150830T123600Z\n\n"
     "host;x-amz-date\ne3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855",
     "c968629d70850097a2d8781c9bf7edcb988b04cac14cca9be4acc3595f884606",
     "5772eed61e12b33fae39ee5e7012498b51d56abc0abb7c60486157bd471c4694"},
    {"GetVanillaQueryUnreserved",
     &suiteSigner,
     {"GET", "/",
      "-._~0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz="
      "-._~0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz",
      suiteHeaders(), EmptyHash},
     "GET\n/\n-._~0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz="
     "-._~0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz\nhost:example.amazonaws.com\n"
     "x-amz-date:20150830T123600Z\n\nhost;x-amz-date\n"
     "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855",
     "c30d4703d9f799439be92736156d47ccfb2d879ddf56f5befa6d1d6aab979177",
     "9c3e54bfcdf0b19771a7f523ee5669cdf59bc7cc0884027167c21bb143a40197"},
    // The suite's request carries the name unencoded; the signer encodes it as UTF-8 bytes.
    {"GetVanillaUtf8Query",
     &suiteSigner,
     {"GET", "/", "\xE1\x88\xB4=bar", suiteHeaders(), EmptyHash},
     "GET\n/\n%E1%88%B4=bar\nhost:example.amazonaws.com\nx-amz-date:20150830T123600Z\n\nhost;x-amz-date\n"
     "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855",
     "eb30c5bed55734080471a834cc727ae56beb50e5f39d1bff6d0d38cb192a7073",
     "2cdec8eed098649ff3a119c94853b13c643bcf08f8b0a1d91e12c9027818dd04"},
    {"GetUtf8",
     &suiteSigner,
     {"GET", "/%E1%88%B4", "", suiteHeaders(), EmptyHash},
     "GET\n/%E1%88%B4\n\nhost:example.amazonaws.com\nx-amz-date:20150830T123600Z\n\nhost;x-amz-date\n"
     "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855",
     "2a0a97d02205e45ce2e994789806b19270cfbbb0921b278ccf58f5249ac42102",
     "8318018e0b0f223aa2bbf98705b62bb787dc9c0e678f255a891fd03141be5d85"},
    {"GetSpace",
     &suiteSigner,
     {"GET", "/example%20space/", "", suiteHeaders(), EmptyHash},
     "GET\n/example%20space/\n\nhost:example.amazonaws.com\nx-amz-date:20150830T123600Z\n\nhost;x-amz-date\n"
     "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855",
     "63ee75631ed7234ae61b5f736dfc7754cdccfedbff4b5128a915706ee9390d86",
     "652487583200325589f1fba4c7e578f72c47cb61beeca81406b39ddec1366741"},
    {"GetHeaderValueTrim",
     &suiteSigner,
     {"GET", "/", "", suiteHeaders({{"My-Header1", " value1"}, {"My-Header2", " \"a   b   c\""}}), EmptyHash},
     "GET\n/\n\nhost:example.amazonaws.com\nmy-header1:value1\nmy-header2:\"a b c\"\n"
     "x-amz-date:20150830T123600Z\n\nhost;my-header1;my-header2;x-amz-date\n"
     "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855",
     "a726db9b0df21c14f559d0a978e563112acb1b9e05476f0a6a1c7d68f28605c7",
     "acc3ed3afb60bb290fc8d2dd0098b9911fcaa05412b367055dee359757a9c736"},
    {"PostXWwwFormUrlencoded",
     &suiteSigner,
     {"POST", "/", "", suiteHeaders({{"Content-Type", "application/x-www-form-urlencoded"}}),
      Sigv4Signer::sha256Hex("Param1=value1")},
     "POST\n/\n\ncontent-type:application/x-www-form-urlencoded\nhost:example.amazonaws.com\n"
     "x-amz-date:20150830T123600Z\n\ncontent-type;host;x-amz-date\n"
     "9095672bbd1f56dfc5b65f3e153adc8731a4a654192329106275f4c7b24d0b6e",
     "42a5e5bb34198acb3e84da4f085bb7927f2bc277ca766e6d19c73c2154021281",
     "ff11897932ad3f4e8b18135d722051e5ac45fc38421b1da7b9d196a0fe09473a"},
    {"S3GetObject",
     &s3Signer,
     {"GET", "/test.txt", "", s3Headers(EmptyHash, {{"Range", "bytes=0-9"}}), EmptyHash},
     "GET\n/test.txt\n\nhost:examplebucket.s3.amazonaws.com\nrange:bytes=0-9\n"
     "x-amz-content-sha256:e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855\n"
     "x-amz-date:20130524T000000Z\n\nhost;range;x-amz-content-sha256;x-amz-date\n"
     "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855",
     "7344ae5b7ee6c3e7e6b0fe0640412a37625d1fbfff95c48bbb2dc43964946972",
     "f0e8bdb87c964420e857bd35b5d6ed310bd44f0170aba48dd91039c6036bdb41"},
    {"S3PutObject",
     &s3Signer,
     {"PUT", "/test%24file.text", "",
      s3Headers("44ce7dd67c959e0d3524ffac1771dfbba87d2b6b4b4e99e42034a8b803f8b072",
                {{"Date", "Fri, 24 May 2013 00:00:00 GMT"}, {"x-amz-storage-class", "REDUCED_REDUNDANCY"}}),
      Sigv4Signer::sha256Hex("Welcome to Amazon S3.")},
     "PUT\n/test%24file.text\n\ndate:Fri, 24 May 2013 00:00:00 GMT\nhost:examplebucket.s3.amazonaws.com\n"
     "x-amz-content-sha256:44ce7dd67c959e0d3524ffac1771dfbba87d2b6b4b4e99e42034a8b803f8b072\n"
     "x-amz-date:20130524T000000Z\nx-amz-storage-class:REDUCED_REDUNDANCY\n\n"
     "date;host;x-amz-content-sha256;x-amz-date;x-amz-storage-class\n"
     "44ce7dd67c959e0d3524ffac1771dfbba87d2b6b4b4e99e42034a8b803f8b072",
     "9e0e90d9c76de8fa5b200d8c849cd5b8dc7a3be3951ddb7f6a76b4158342019d",
     "98ad721746da40c64f1a55b78f14c238d841ea1380cd77a1b5971af0ece108bd"},
    // A sub-resource without a value is signed with an empty one.
    {"S3GetBucketLifecycle",
     &s3Signer,
     {"GET", "/", "lifecycle", s3Headers(EmptyHash), EmptyHash},
     "GET\n/\nlifecycle=\nhost:examplebucket.s3.amazonaws.com\n"
     "x-amz-content-sha256:e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855\n"
     "x-amz-date:20130524T000000Z\n\nhost;x-amz-content-sha256;x-amz-date\n"
     "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855",
     "9766c798316ff2757b517bc739a67f6213b4ab36dd5da2f94eaebf79c77395ca",
     "fea454ca298b7da1c68078a5d1bdbfbbe0d65c699e0f91ac7a200a0136783543"},
    {"S3ListObjects",
     &s3Signer,
     {"GET", "/", "max-keys=2&prefix=J", s3Headers(EmptyHash), EmptyHash},
     "GET\n/\nmax-keys=2&prefix=J\nhost:examplebucket.s3.amazonaws.com\n"
     "x-amz-content-sha256:e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855\n"
     "x-amz-date:20130524T000000Z\n\nhost;x-amz-content-sha256;x-amz-date\n"
     "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855",
     "df57d21db20da04d7fa30298dd4488ba3a2b47ca3a489c74750e0f1e7df1b9b7",
     "34b48302e7b5fa45bde8084f4b7868a86f0a534bc59db6670ed5711ef69dc6f7"},
};

class PublishedSignatures : public ::testing::TestWithParam<PublishedVector> {};

} // namespace

TEST_P(PublishedSignatures, ReproduceEveryStage)
{
    const PublishedVector& v = GetParam();
    const Sigv4Signer& signer = *v.signer;
    EXPECT_EQ(Sigv4Signer::canonicalRequest(v.request), v.canonicalRequest);
    std::string amzDate;
    for (const auto& [name, value] : v.request.headers)
        if (name == "X-Amz-Date" || name == "x-amz-date")
            amzDate = value;
    EXPECT_EQ(signer.stringToSign(v.request),
              "AWS4-HMAC-SHA256\n" + amzDate + "\n" + signer.scope(amzDate) + "\n" + v.canonicalRequestHash);
    EXPECT_EQ(signer.signature(v.request), v.signature);
}

INSTANTIATE_TEST_SUITE_P(Sigv4, PublishedSignatures, ::testing::ValuesIn(published),
                         [](const auto& row) { return std::string(row.param.name); });

TEST(Sigv4Signer, AuthorizationNamesTheCredentialScopeAndTheSignedHeaders)
{
    EXPECT_EQ(suiteSigner.authorization(published[0].request),
              "AWS4-HMAC-SHA256 Credential=AKIDEXAMPLE/20150830/us-east-1/service/aws4_request, "
              "SignedHeaders=host;x-amz-date, "
              "Signature=5fa00fa31553b73ebf1942676e86291e8372ff2a2260956d9b8aae1d763fbf31");
    EXPECT_EQ(s3Signer.scope("20130524T000000Z"), "20130524/us-east-1/s3/aws4_request");
}

// The queries the storage client sends: the cache breaker (a bare number), listings (sent in their
// own order, already encoded) and what a key may hold.
TEST(Sigv4Signer, CanonicalQueryEncodesEachNameAndValueThenSorts)
{
    struct Case {
        const char* name;
        const char* sent;
        const char* canonical;
    };
    const Case cases[] = {
        {"NoQuery", "", ""},
        {"CacheBreakerIsANameWithAnEmptyValue", "17356000001234", "17356000001234="},
        {"ListingSortedByName", "max-keys=100&delimiter=%2F&prefix=v1.0%2Fa%20b%2F",
         "delimiter=%2F&max-keys=100&prefix=v1.0%2Fa%20b%2F"},
        {"MarkerAfterDelimiter", "max-keys=2&delimiter=%2F&marker=lst%2F2.json&prefix=lst%2F",
         "delimiter=%2F&marker=lst%2F2.json&max-keys=2&prefix=lst%2F"},
        {"LowerCaseEscapesAreWrittenUpperCase", "prefix=a%2fb", "prefix=a%2Fb"},
        {"PlusIsALiteralPlus", "prefix=a+b", "prefix=a%2Bb"},
        {"ReservedCharactersAreEncoded", "prefix=x%3Fy%23z%26w%3D1!'()*",
         "prefix=x%3Fy%23z%26w%3D1%21%27%28%29%2A"},
        {"EmptyValueKeepsItsEquals", "prefix=", "prefix="},
        {"NamesSortBeforeTheirValues", "a-b=1&a=2", "a=2&a-b=1"},
        {"EmptyPiecesAreDropped", "&b=1&&a=2&", "a=2&b=1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Sigv4Signer::canonicalQuery(c.sent), c.canonical);
    }
}

// A virtual-host address signs its own path (no bucket in it) and sends the bucket in the host:
// the S3 examples again, their request built from the bucket and key.
TEST(Sigv4Signer, VirtualHostAddressesSignTheirOwnPathAndHost)
{
    const S3Endpoint endpoint{"https://s3.amazonaws.com", "examplebucket", false};
    const S3Target object = objectTarget(endpoint, "test$file.text");
    EXPECT_EQ(object.url, "https://examplebucket.s3.amazonaws.com/test%24file.text");
    EXPECT_EQ(object.host, "examplebucket.s3.amazonaws.com");
    EXPECT_EQ(object.path, "/test%24file.text");
    EXPECT_EQ(object.resource, "/examplebucket/test%24file.text") << "what version 2 signs";
    const PublishedVector& put = published[10];
    ASSERT_STREQ(put.name, "S3PutObject");
    Sigv4Request request = put.request;
    request.path = object.path;
    request.headers[0] = {"Host", object.host};
    EXPECT_EQ(s3Signer.signature(request), put.signature);

    const S3Target bucket = bucketTarget(endpoint);
    EXPECT_EQ(bucket.path, "/");
    EXPECT_EQ(bucket.resource, "/examplebucket/");
    const PublishedVector& list = published[12];
    ASSERT_STREQ(list.name, "S3ListObjects");
    request = list.request;
    request.path = bucket.path;
    request.headers[0] = {"Host", bucket.host};
    EXPECT_EQ(s3Signer.signature(request), list.signature);

    const S3Target pathStyle = objectTarget({"http://127.0.0.1:4568", "velmora", true}, "a b.json");
    EXPECT_EQ(pathStyle.host, "127.0.0.1:4568");
    EXPECT_EQ(pathStyle.path, "/velmora/a%20b.json");
    EXPECT_EQ(pathStyle.path, pathStyle.resource) << "path style signs the same resource in both versions";
}
