// SPDX-License-Identifier: MIT
// Which names are an account's: ids may hold "_" and begin with one another, so a name is the
// account's only when all of it has the shape its own names have.
#include "service/storage/StorageRules.h"
#include "service/storage/StorageSigner.h"

#include <gtest/gtest.h>

namespace velmora::service {
namespace {

TEST(StorageRules, ANameIsTheAccountsOnlyWhenItsWholeShapeFits)
{
    struct Case {
        const char* what;
        const char* name;
        const char* accountId;
        bool own;
    };
    const Case cases[] = {
        {"a message", "dupont75_101_202437_1830.json", "dupont75", true},
        {"an answer", "dupont75_102_20240307_180000.json", "dupont75", true},
        {"a second answer within a second", "dupont75_113_20240307_180000-2.json", "dupont75", true},
        {"an id with an underscore", "zu_vava0_101_202437_1830.json", "zu_vava0", true},
        {"a message of an id in capitals, written in lower case", "dupont75_101_202437_1830.json", "Dupont75",
         true},
        {"another account's", "martin69_101_202437_1830.json", "dupont75", false},
        {"an id that begins with the account's", "a0_12_102_20240307_180000.json", "a0", false},
        {"the account's own name, seen by an id it begins", "a0_111_20240307_180000.json", "a0_111", false},
        {"an id ending in the separator", "a0__102_20240307_180000.json", "a0", false},
        {"no time", "dupont75_101_202437.json", "dupont75", false},
        {"another extension", "dupont75_101_202437_1830.json.exe", "dupont75", false},
        {"letters where digits go", "dupont75_10x_202437_1830.json", "dupont75", false},
        {"an empty id", "_101_202437_1830.json", "", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(isOwnFileName(c.name, c.accountId), c.own);
    }
}

TEST(StorageRules, AnEventFolderMayBeNestedButNeverClimbs)
{
    EXPECT_TRUE(isKeyPath("roma-42/events"));
    EXPECT_TRUE(isKeyPath("events"));
    for (const char* bad : {"", "a//b", "/a", "a/", "a/../b", "a/\n"})
        EXPECT_FALSE(isKeyPath(bad)) << bad;
}

// The example of the storage vendor's documentation for a version-4 signed address: a GET of
// test.txt in examplebucket, signed on 24 May 2013 at midnight for a day.
TEST(StorageSigner, VersionFourSignsAsTheVendorsExample)
{
    StorageAccess access{"https://s3.amazonaws.com", "examplebucket", "AKIAIOSFODNN7EXAMPLE",
                         "wJalrXUtnFEMI/K7MDENG/bPxRfiCYEXAMPLEKEY"};
    access.validSeconds = 86400;
    access.v4 = true;
    access.region = "us-east-1";
    access.pathStyle = false;
    const std::string url = StorageSigner(access).presign("GET", "test.txt", "", "", 1369353600);
    EXPECT_EQ(url, "https://examplebucket.s3.amazonaws.com/test.txt?X-Amz-Algorithm=AWS4-HMAC-SHA256"
                   "&X-Amz-Credential=AKIAIOSFODNN7EXAMPLE%2F20130524%2Fus-east-1%2Fs3%2Faws4_request"
                   "&X-Amz-Date=20130524T000000Z&X-Amz-Expires=86400&X-Amz-SignedHeaders=host"
                   "&X-Amz-Signature=aeeed9bbccd4d02ee5c0109b86d86835f995330da4c265957d157751f604d404");
}

// A signed write binds the body's digest and type with either version: another body or type gives
// another signature.
TEST(StorageSigner, AWriteIsSignedForItsDigestAndType)
{
    for (const bool v4 : {false, true}) {
        SCOPED_TRACE(v4 ? "v4" : "v2");
        StorageAccess access{"http://127.0.0.1:4568", "velmora", "KEY", "secret"};
        access.v4 = v4;
        access.region = "eu-west-3";
        const StorageSigner signer(access);
        const std::string put =
            signer.presign("PUT", "a/b.json", "1B2M2Y8AsgTpgAmY7PhCfg==", "application/json", 1);
        EXPECT_NE(put, signer.presign("PUT", "a/b.json", "XUFAKrxLKna5cZ2REBfFkg==", "application/json", 1));
        EXPECT_NE(put, signer.presign("PUT", "a/b.json", "1B2M2Y8AsgTpgAmY7PhCfg==", "text/plain", 1));
        EXPECT_EQ(put.rfind("http://127.0.0.1:4568/velmora/a/b.json?", 0), 0u) << put;
    }
}

} // namespace
} // namespace velmora::service
