// SPDX-License-Identifier: MIT
#include "engine/net/S3Listing.h"

#include <gtest/gtest.h>

using namespace velmora::engine;

namespace {

const char* const header = R"(<?xml version="1.0" encoding="UTF-8"?>)";

std::string listing(const std::string& inner)
{
    return std::string(header) + R"(<ListBucketResult xmlns="http://s3.amazonaws.com/doc/2006-03-01/">)" +
           inner + "</ListBucketResult>";
}

std::vector<std::string> keysOf(const S3Listing& l)
{
    std::vector<std::string> keys;
    for (const auto& e : l.contents)
        keys.push_back(e.key);
    return keys;
}

} // namespace

TEST(S3Listing, ReadsEntriesPrefixesAndPaging)
{
    struct Case {
        const char* name;
        std::string xml;
        std::vector<std::string> keys;
        std::vector<std::string> commonPrefixes;
        bool truncated;
    };
    const Case cases[] = {
        {"NoEntries",
         listing("<Name>velmora</Name><Prefix>none/</Prefix><IsTruncated>false</IsTruncated>"),
         {},
         {},
         false},
        {"SingleEntryIsAListOfOne",
         listing("<Contents><Key>a/one.json</Key><Size>12</Size><ETag>&quot;x&quot;</ETag></Contents>"),
         {"a/one.json"},
         {},
         false},
        {"EntriesInTheirOrderWithEscapes",
         listing("<IsTruncated>true</IsTruncated><Contents><Key>a/1 &amp; 2.json</Key></Contents>"
                 "<Contents><Key>a/caf\xC3\xA9.json</Key></Contents><Contents><Key>a/z</Key></Contents>"),
         {"a/1 & 2.json", "a/caf\xC3\xA9.json", "a/z"},
         {},
         true},
        {"FoldersUnderTheDelimiter",
         listing("<Delimiter>/</Delimiter><Contents><Key>a/</Key></Contents>"
                 "<CommonPrefixes><Prefix>a/b/</Prefix></CommonPrefixes>"
                 "<CommonPrefixes><Prefix>a/c/</Prefix></CommonPrefixes>"),
         {"a/"},
         {"a/b/", "a/c/"},
         false},
        {"WithoutNamespaceAndUnknownElements",
         "<ListBucketResult><Extra><Key>not-an-entry</Key></Extra><Contents><Owner><ID>1</ID></Owner>"
         "<Key>k</Key></Contents></ListBucketResult>",
         {"k"},
         {},
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string error;
        const auto parsed = parseS3Listing(c.xml, &error);
        ASSERT_TRUE(parsed) << error;
        EXPECT_EQ(keysOf(*parsed), c.keys);
        EXPECT_EQ(parsed->commonPrefixes, c.commonPrefixes);
        EXPECT_EQ(parsed->isTruncated, c.truncated);
    }
}

TEST(S3Listing, RefusesWhatIsNoListing)
{
    const std::pair<const char*, std::string> cases[] = {
        {"Empty", ""},
        {"ErrorAnswer", std::string(header) + "<Error><Code>AccessDenied</Code></Error>"},
        {"Truncated", std::string(header) + "<ListBucketResult><Contents><Key>a</Key>"},
        {"NotXml", "{\"keys\": []}"},
        {"TrailingGarbage", listing("") + "<more/>"},
    };
    for (const auto& [name, xml] : cases) {
        SCOPED_TRACE(name);
        std::string error;
        EXPECT_FALSE(parseS3Listing(xml, &error));
        EXPECT_FALSE(error.empty());
    }
}
