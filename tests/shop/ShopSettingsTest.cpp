// SPDX-License-Identifier: MIT
#include "shop/ShopFolder.h"
#include "shop/StorageConfig.h"

#include "tests/shop/ShopFixture.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace velmora;
using namespace velmora::test;
namespace fs = std::filesystem;

namespace {

// One settings file and what reading it should give: success, or an error containing the given
// part.
struct ConfigCase {
    const char* name;
    const char* text;      // nullptr: no file
    const char* errorPart; // nullptr: reads
};

// GoogleTest finds this by argument lookup and prints a failing case by its name instead of its
// raw bytes, so it has to stay in the namespace of the type.
void PrintTo(const ConfigCase& c, std::ostream* out)
{
    *out << c.name;
}

// Signature, region, addressing and bucket may be left out, but a value that is present has to be
// valid: an empty signature is refused where a missing one is accepted. Version 4 also makes the
// region compulsory.
const ConfigCase ConfigCases[] = {
    {"Complete",
     R"({"webService": {"url": "x"}, "storage": {"accessKeyId": "S3RVER", "secretAccessKey": "S3RVER",
         "endpoint": "http://127.0.0.1:4569", "bucket": "velmora-test"}})",
     nullptr},
    {"BucketLeftOut", R"({"storage": {"accessKeyId": "k", "secretAccessKey": "s", "endpoint": "http://h"}})",
     nullptr},
    {"NoFile", nullptr, "cannot be read"},
    {"NotJson", "{storage", "not valid JSON"},
    {"NoStorageSection", R"({"webService": {}})", "no \"storage\" object"},
    {"SecretMissing", R"({"storage": {"accessKeyId": "k", "endpoint": "http://h"}})",
     "storage.secretAccessKey"},
    {"EndpointNotText", R"({"storage": {"accessKeyId": "k", "secretAccessKey": "s", "endpoint": 4569}})",
     "storage.endpoint"},
    {"VersionFourInARegion",
     R"({"storage": {"accessKeyId": "k", "secretAccessKey": "s", "endpoint": "http://h", "signature": "v4",
         "region": "eu-west-3", "addressing": "virtual-host"}})",
     nullptr},
    {"UnknownSignature",
     R"({"storage": {"accessKeyId": "k", "secretAccessKey": "s", "endpoint": "http://h", "signature": "s3v4"}})",
     "storage.signature must be \"v2\" or \"v4\", not \"s3v4\""},
    {"VersionFourWithoutRegion",
     R"({"storage": {"accessKeyId": "k", "secretAccessKey": "s", "endpoint": "http://h", "signature": "v4"}})",
     "storage.region is needed"},
    {"UnknownAddressing",
     R"({"storage": {"accessKeyId": "k", "secretAccessKey": "s", "endpoint": "http://h", "addressing": "host"}})",
     "storage.addressing must be"},
    {"EmptySignature",
     R"({"storage": {"accessKeyId": "k", "secretAccessKey": "s", "endpoint": "http://h", "signature": ""}})",
     "storage.signature must be a non-empty text"},
};

class StorageConfigFile : public ::testing::TestWithParam<ConfigCase> {};

TEST_P(StorageConfigFile, ReadsOrNamesTheProblem)
{
    QTemporaryDir dir;
    const fs::path file = fs::path(dir.path().toStdString()) / "local.json";
    // Without text no file is written, and the path handed to the loader points to nothing.
    if (GetParam().text)
        writeText(file, GetParam().text);
    const auto result = shop::loadStorageConfig(file);
    if (!GetParam().errorPart) {
        ASSERT_TRUE(result.ok()) << result.error;
        EXPECT_FALSE(result.config->endpoint.empty());
        return;
    }
    EXPECT_FALSE(result.ok());
    EXPECT_NE(result.error.find(GetParam().errorPart), std::string::npos) << result.error;
    // The message must name the file as well as the problem, whatever went wrong.
    EXPECT_NE(result.error.find(file.string()), std::string::npos) << result.error;
}

// The case names become parts of test names, so they have to be unique and made of letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(StorageConfig, StorageConfigFile, ::testing::ValuesIn(ConfigCases),
                         [](const auto& row) { return std::string(row.param.name); });

TEST(StorageConfig, BucketDefaultsToTheAppsBucket)
{
    QTemporaryDir dir;
    const fs::path file = fs::path(dir.path().toStdString()) / "c.json";
    writeText(file, R"({"storage": {"accessKeyId": "k", "secretAccessKey": "s", "endpoint": "http://h"}})");
    EXPECT_EQ(shop::loadStorageConfig(file).config->bucket, "velmora");
}

// Reads the same path twice with different content, so the second result also shows that the
// loader does not hold on to the first.
TEST(StorageConfig, SignatureAndAddressingAreTheAppsDefaultsUnlessGiven)
{
    QTemporaryDir dir;
    const fs::path file = fs::path(dir.path().toStdString()) / "c.json";
    writeText(file, R"({"storage": {"accessKeyId": "k", "secretAccessKey": "s", "endpoint": "http://h"}})");
    const engine::S3Protocol plain = shop::loadStorageConfig(file).config->protocol;
    EXPECT_EQ(plain.signature, engine::S3Signature::V2);
    EXPECT_TRUE(plain.pathStyle);

    // Virtual-host addressing is the opposite of the default path style, and version 4 the
    // opposite of the default version 2, so both settings are seen to take effect.
    writeText(file, R"({"storage": {"accessKeyId": "k", "secretAccessKey": "s", "endpoint": "http://h",
                        "signature": "v4", "region": "eu-west-3", "addressing": "virtual-host"}})");
    const engine::S3Protocol given = shop::loadStorageConfig(file).config->protocol;
    EXPECT_EQ(given.signature, engine::S3Signature::V4);
    EXPECT_EQ(given.region, "eu-west-3");
    EXPECT_FALSE(given.pathStyle);
}

// The id is written as raw JSON, quotes included, so that a row can hold a number or null as well
// as text.
struct ShopIdCase {
    const char* idJson;
    const char* expected; // nullptr: refused
};

void PrintTo(const ShopIdCase& c, std::ostream* out)
{
    *out << c.idJson;
}

class ShopId : public ::testing::TestWithParam<ShopIdCase> {};

TEST_P(ShopId, BecomesOneSafePathSegment)
{
    QTemporaryDir dir;
    const fs::path root = dir.path().toStdString();
    // The value is placed as it is after the key: 1001 gives {"id": 1001}, a number that must come
    // back as the text "1001".
    writeText(root / "shop.json", std::string(R"({"id": )") + GetParam().idJson + "}");
    const auto folder = shop::loadShopFolder(root);
    if (!GetParam().expected) {
        EXPECT_FALSE(folder.ok());
        return;
    }
    ASSERT_TRUE(folder.ok()) << folder.error;
    EXPECT_EQ(folder.folder->id, GetParam().expected);
    EXPECT_EQ(folder.folder->hourFile, root / "hour_available.json");
}

// Whole numbers and plain names pass. Text with a slash, a parent folder or nothing in it is
// refused, as are a fraction and null, since the id becomes one folder name in a path.
INSTANTIATE_TEST_SUITE_P(ShopFolder, ShopId,
                         ::testing::Values(ShopIdCase{"1001", "1001"},
                                           ShopIdCase{R"("demo-card_2")", "demo-card_2"},
                                           ShopIdCase{R"("../other")", nullptr},
                                           ShopIdCase{R"("a/b")", nullptr}, ShopIdCase{R"("..")", nullptr},
                                           ShopIdCase{R"("")", nullptr}, ShopIdCase{"1.5", nullptr},
                                           ShopIdCase{"null", nullptr}));

// The event folder names a storage folder that the order console lists, answers from and files into.
TEST(ShopFolder, EventFolderIsOneSafeSegment)
{
    QTemporaryDir dir;
    const fs::path root = dir.path().toStdString();
    // An empty expected value means that the folder must be refused. The number 7 is refused here,
    // whereas a numeric shop id is accepted above.
    for (const auto& [value, expected] :
         {std::pair{R"("orders-1001")", "orders-1001"}, std::pair{R"("../1001")", ""},
          std::pair{R"("a/b")", ""}, std::pair{"7", ""}}) {
        writeText(root / "shop.json", std::string(R"({"id": "1001", "global_event_folder": )") + value + "}");
        const auto folder = shop::loadShopFolder(root);
        // Both strings are plain character pointers, so the first character tells whether a name
        // is expected.
        EXPECT_EQ(folder.ok(), *expected != '\0') << value << " " << folder.error;
        if (folder.ok()) {
            EXPECT_EQ(folder.folder->eventFolder, expected);
        }
    }
}

} // namespace
