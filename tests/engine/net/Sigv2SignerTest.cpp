// SPDX-License-Identifier: MIT
#include "engine/net/Sigv2Signer.h"

#include <gtest/gtest.h>

using namespace velmora::engine;

namespace {

// The example key pair of the storage vendor's own documentation of signature version 2.
const Sigv2Signer exampleSigner("AKIAIOSFODNN7EXAMPLE", "wJalrXUtnFEMI/K7MDENG/bPxRfiCYEXAMPLEKEY");

struct DocumentedExample {
    const char* name;
    Sigv2Request request;
    const char* stringToSign;
    const char* authorization;
};

const DocumentedExample documented[] = {
    {"ObjectGet",
     {"GET", "", "", "Tue, 27 Mar 2007 19:36:42 +0000", {}, "/johnsmith/photos/puppy.jpg"},
     "GET\n\n\nTue, 27 Mar 2007 19:36:42 +0000\n/johnsmith/photos/puppy.jpg",
     "AWS AKIAIOSFODNN7EXAMPLE:bWq2s1WEIj+Ydj0vQ697zp+IXMU="},
    {"ObjectGetNewerBucket",
     {"GET", "", "", "Tue, 27 Mar 2007 19:36:42 +0000", {}, "/awsexamplebucket1/photos/puppy.jpg"},
     "GET\n\n\nTue, 27 Mar 2007 19:36:42 +0000\n/awsexamplebucket1/photos/puppy.jpg",
     "AWS AKIAIOSFODNN7EXAMPLE:qgk2+6Sv9/oM7G3qLEjTH1a1l1g="},
    {"ObjectPut",
     {"PUT",
      "",
      "image/jpeg",
      "Tue, 27 Mar 2007 21:15:45 +0000",
      {{"Content-Length", "94328"}},
      "/johnsmith/photos/puppy.jpg"},
     "PUT\n\nimage/jpeg\nTue, 27 Mar 2007 21:15:45 +0000\n/johnsmith/photos/puppy.jpg",
     "AWS AKIAIOSFODNN7EXAMPLE:MyyxeRY7whkBe+bq8fHCL/2kKUg="},
    // The listing's query parameters are not sub-resources: they stay out of the signed resource.
    {"List",
     {"GET", "", "", "Tue, 27 Mar 2007 19:42:41 +0000", {{"User-Agent", "Mozilla/5.0"}}, "/johnsmith/"},
     "GET\n\n\nTue, 27 Mar 2007 19:42:41 +0000\n/johnsmith/",
     "AWS AKIAIOSFODNN7EXAMPLE:htDYFYduRNen8P9ZfE/s9SuKy0U="},
    {"FetchAcl",
     {"GET", "", "", "Tue, 27 Mar 2007 19:44:46 +0000", {}, "/johnsmith/?acl"},
     "GET\n\n\nTue, 27 Mar 2007 19:44:46 +0000\n/johnsmith/?acl",
     "AWS AKIAIOSFODNN7EXAMPLE:c2WLPFtWHVgbEmeEG93a4cG37dM="},
    // The documentation's delete example signs the x-amz-date value on the Date line.
    {"Delete",
     {"DELETE",
      "",
      "",
      "Tue, 27 Mar 2007 21:20:26 +0000",
      {{"User-Agent", "dotnet"}},
      "/johnsmith/photos/puppy.jpg"},
     "DELETE\n\n\nTue, 27 Mar 2007 21:20:26 +0000\n/johnsmith/photos/puppy.jpg",
     "AWS AKIAIOSFODNN7EXAMPLE:lx3byBScXR6KzyMaifNkardMwNk="},
    {"UploadWithAmzHeaders",
     {"PUT",
      "4gJE4saaMU4BqNR0kLY+lw==",
      "application/x-download",
      "Tue, 27 Mar 2007 21:06:08 +0000",
      {{"User-Agent", "curl/7.15.5"},
       {"x-amz-acl", "public-read"},
       {"content-type", "application/x-download"},
       {"X-Amz-Meta-ReviewedBy", "joe@johnsmith.net"},
       {"X-Amz-Meta-ReviewedBy", "jane@johnsmith.net"},
       {"X-Amz-Meta-FileChecksum", "0x02661779"},
       {"X-Amz-Meta-ChecksumAlgorithm", "crc32"},
       {"Content-Disposition", "attachment; filename=database.dat"}},
      "/static.johnsmith.net/db-backup.dat.gz"},
     "PUT\n4gJE4saaMU4BqNR0kLY+lw==\napplication/x-download\nTue, 27 Mar 2007 21:06:08 +0000\n"
     "x-amz-acl:public-read\nx-amz-meta-checksumalgorithm:crc32\nx-amz-meta-filechecksum:0x02661779\n"
     "x-amz-meta-reviewedby:joe@johnsmith.net,jane@johnsmith.net\n/static.johnsmith.net/db-backup.dat.gz",
     "AWS AKIAIOSFODNN7EXAMPLE:ilyl83RwaSoYIEdixDQcA4OnAnc="},
    {"ListAllBuckets",
     {"GET", "", "", "Wed, 28 Mar 2007 01:29:59 +0000", {}, "/"},
     "GET\n\n\nWed, 28 Mar 2007 01:29:59 +0000\n/",
     "AWS AKIAIOSFODNN7EXAMPLE:qGdzdERIC03wnaRNKh6OqZehG9s="},
    // The resource is signed as it was sent, percent-encoding and its letter case included.
    {"UnicodeKeys",
     {"GET", "", "", "Wed, 28 Mar 2007 01:49:49 +0000", {}, "/dictionary/fran%C3%A7ais/pr%c3%a9f%c3%a8re"},
     "GET\n\n\nWed, 28 Mar 2007 01:49:49 +0000\n/dictionary/fran%C3%A7ais/pr%c3%a9f%c3%a8re",
     "AWS AKIAIOSFODNN7EXAMPLE:DNEZGsoieTZ92F3bUfSPQcbGmlM="},
};

class DocumentedSignatures : public ::testing::TestWithParam<DocumentedExample> {};

} // namespace

TEST_P(DocumentedSignatures, ReproduceTheVendorsWorkedExamples)
{
    const DocumentedExample& example = GetParam();
    EXPECT_EQ(Sigv2Signer::stringToSign(example.request), example.stringToSign);
    EXPECT_EQ(exampleSigner.authorization(example.request), example.authorization);
}

INSTANTIATE_TEST_SUITE_P(Sigv2, DocumentedSignatures, ::testing::ValuesIn(documented),
                         [](const auto& row) { return std::string(row.param.name); });

TEST(Sigv2Signer, AnXAmzDateHeaderTravelsAmongTheAmzHeadersAndEmptiesTheDateLine)
{
    const Sigv2Request request{"PUT",
                               "XrY7u+Ae7tCTyyK7j1rNww==",
                               "application/json; charset=UTF-8",
                               "Tue, 27 Mar 2007 21:20:26 GMT",
                               {{"Date", "Tue, 27 Mar 2007 21:20:26 GMT"},
                                {"X-Amz-Date", "Tue, 27 Mar 2007 21:20:26 GMT"},
                                {"x-amz-meta-note", "  two\n   words "}},
                               "/velmora/v1.0/a%20b.json"};
    EXPECT_EQ(
        Sigv2Signer::stringToSign(request),
        "PUT\nXrY7u+Ae7tCTyyK7j1rNww==\napplication/json; charset=UTF-8\n\n"
        "x-amz-date:Tue, 27 Mar 2007 21:20:26 GMT\nx-amz-meta-note:two words\n/velmora/v1.0/a%20b.json");
}
