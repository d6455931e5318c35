// SPDX-License-Identifier: MIT
#include "shop/Publisher.h"

#include "engine/archive/ZipExtractor.h"
#include "engine/io/WholeFile.h"
#include "tests/shop/MemoryStore.h"
#include "tests/shop/ShopFixture.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <sstream>

using namespace velmora;
using namespace velmora::test;
using json = nlohmann::ordered_json;
namespace fs = std::filesystem;

namespace {

// Runs the publisher inside the test process on a memory store and checks what is uploaded, in
// which order, and how the two version numbers move. The fixture writes a valid shop to a
// temporary folder; publish() loads it afresh and publishes it to a store that lives as long as
// the test. A second publish() therefore meets the state the first one left, and tests edit the
// folder or the store in between. The refusal cases spoil one of the two beforehand and expect the
// store to stay as it was.
const std::string Updates = "v1.0/pizza-shops/7/content-updates/";
// Built from Updates during static initialisation, which runs from top to bottom within a file, so
// it has to stay below it.
const std::string VersionKey = Updates + "content-version.json";

class PublisherTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_root.isValid());
        writeShopFixture(shopDir());
    }

    fs::path root() const { return m_root.path().toStdString(); }
    fs::path shopDir() const { return root() / "shop"; }

    // Reads the folder again on each call, so edits made on disk since the last one count. The
    // list of uploads and the progress text are emptied first and then describe this call alone,
    // while the stored objects remain, as they would in real storage.
    shop::Publisher::Result publish()
    {
        const auto folder = shop::loadShopFolder(shopDir());
        EXPECT_TRUE(folder.ok()) << folder.error;
        store.uploads.clear();
        progress.str({});
        return shop::Publisher(store, "velmora", progress).publish(*folder.folder);
    }

    // Needs a version file in the store, since at() throws when the key is absent.
    json publishedVersion() const { return json::parse(store.objects.at(VersionKey).body); }

    /// Unpacks a published archive into a documents folder, as a device does.
    void unpack(const std::string& key, const fs::path& documents)
    {
        // The same file serves for each archive: writeText replaces the earlier content, and
        // extraction is over before the next call.
        const fs::path file = root() / "download.zip";
        writeText(file, store.objects.at(key).body);
        const auto result = engine::ZipExtractor().extract(file, documents);
        // Leaves only this helper on failure, not the test that called it.
        ASSERT_FALSE(result.isError()) << result.message;
    }

    MemoryStore store;
    std::ostringstream progress;

private:
    QTemporaryDir m_root;
};

TEST_F(PublisherTest, FirstPublicationUploadsEverythingAndTheVersionFileLast)
{
    const auto result = publish();
    ASSERT_TRUE(result.ok) << result.error;
    // Compares order as well as content. The version file has to come last, because once it is
    // stored it names archives that must already be there.
    EXPECT_EQ(store.uploads, (std::vector<std::string>{
                                 "v1.0/pizza-shops/7/hour_available.json",
                                 "v1.0/pizza-shops/7/pizzeria_stripe.json",
                                 "v1.0/pizza-shops/credits.html",
                                 "v1.0/pizza-shops/ppdp.html",
                                 Updates + "data-v0001.zip",
                                 Updates + "images-v0001.zip",
                                 VersionKey,
                             }));
    EXPECT_EQ(publishedVersion()["data"], 1);
    EXPECT_EQ(publishedVersion()["images"], 1);
    // The payment file and the pages are stored for public reading, the version file is not.
    EXPECT_TRUE(store.objects.at("v1.0/pizza-shops/7/pizzeria_stripe.json").options.publicRead);
    EXPECT_TRUE(store.objects.at("v1.0/pizza-shops/ppdp.html").options.publicRead);
    EXPECT_FALSE(store.objects.at(VersionKey).options.publicRead);
    EXPECT_NE(progress.str().find("published shop 7"), std::string::npos);
}

TEST_F(PublisherTest, ArchivesUnpackIntoTheShopsFoldersOnADevice)
{
    ASSERT_TRUE(publish().ok);
    const fs::path documents = root() / "documents";
    // Both archives go into one folder, as their entries lie under separate data/ and images/
    // folders of the shop.
    unpack(Updates + "data-v0001.zip", documents);
    unpack(Updates + "images-v0001.zip", documents);

    const fs::path shopRoot = documents / "velmora/v1.0/pizza-shops/7";
    EXPECT_EQ(engine::io::readWholeFile(shopRoot / "data/duo.main.json"),
              engine::io::readWholeFile(shopDir() / "data/duo.main.json"));
    EXPECT_TRUE(fs::is_regular_file(shopRoot / "data/categories.json"));
    EXPECT_TRUE(fs::is_regular_file(shopRoot / "data/pizza-info.html"));
    EXPECT_EQ(engine::io::readWholeFile(shopRoot / "images/products/product-margherita.png"),
              std::string(500, 'm'));
    // The fixture plants this file among the pictures to show that it is left out of the archive.
    EXPECT_FALSE(fs::exists(shopRoot / "images/.DS_Store"));
    EXPECT_FALSE(fs::exists(shopRoot / "images/categories.json"));
}

TEST_F(PublisherTest, PublishingAgainWithoutChangesUploadsNothing)
{
    ASSERT_TRUE(publish().ok);
    const auto result = publish();
    ASSERT_TRUE(result.ok) << result.error;
    // Not even the version file is written again. publish() emptied the list first, so it says
    // nothing about the first run.
    EXPECT_TRUE(store.uploads.empty());
    EXPECT_FALSE(result.versionChanged);
    EXPECT_EQ(result.dataVersion, 1);
}

TEST_F(PublisherTest, OnlyTheChangedArchiveIsBumped)
{
    ASSERT_TRUE(publish().ok);
    // The new picture has the same 500 bytes in length and differs only in content, so comparing
    // sizes would miss the change.
    writeText(shopDir() / "images/products/product-margherita.png", std::string(500, 'M'));
    // This file is in neither archive: it is uploaded by itself and moves no version, which is why
    // data stays at 1 below.
    writeText(shopDir() / "hour_available.json", R"({"day_state": "off"})");

    const auto result = publish();
    ASSERT_TRUE(result.ok) << result.error;
    EXPECT_EQ(store.uploads, (std::vector<std::string>{"v1.0/pizza-shops/7/hour_available.json",
                                                       Updates + "images-v0002.zip", VersionKey}));
    EXPECT_EQ(publishedVersion()["data"], 1);
    EXPECT_EQ(publishedVersion()["images"], 2);
}

TEST_F(PublisherTest, ContinuesFromAVersionPublishedElsewhere)
{
    // Written by hand, as texts holding numbers, without digests: both archives count as changed.
    store.objects[VersionKey] = {R"({"data": "12", "images": 4})", {}};
    // Each number goes up by one from what was found: the text "12" gives data-v0013.zip and the
    // number 4 gives images-v0005.zip.
    ASSERT_TRUE(publish().ok);
    EXPECT_TRUE(store.objects.count(Updates + "data-v0013.zip"));
    EXPECT_TRUE(store.objects.count(Updates + "images-v0005.zip"));
    EXPECT_EQ(publishedVersion()["data"], 13);
}

TEST_F(PublisherTest, FailedArchiveUploadKeepsThePublishedVersion)
{
    ASSERT_TRUE(publish().ok);
    const std::string before = store.objects.at(VersionKey).body;
    writeText(shopDir() / "data/pizza-info.html", "<p>New hours</p>");
    writeText(shopDir() / "images/pizza-logo.png", std::string(300, 'L'));
    // Data goes up before images, so the failure strikes between the two archives, when only the
    // version file still keeps devices on version 1.
    store.failingPuts.insert(Updates + "images-v0002.zip");

    const auto result = publish();
    EXPECT_FALSE(result.ok);
    EXPECT_NE(result.error.find("images-v0002.zip"), std::string::npos);
    EXPECT_EQ(store.objects.at(VersionKey).body, before);

    // The next attempt publishes both under the same new numbers.
    store.failingPuts.clear();
    // The next number is counted from the version file, which still says 1, so the retry arrives
    // at 2 again and not at 3.
    ASSERT_TRUE(publish().ok);
    EXPECT_EQ(publishedVersion()["data"], 2);
    EXPECT_EQ(publishedVersion()["images"], 2);
}

// A state in which publishing must be refused. prepare spoils either the store or the shop folder,
// but has to leave a folder that still loads, because publish() expects that.
struct RefusedPublication {
    const char* name;
    std::function<void(MemoryStore&, const fs::path& shop)> prepare;
    const char* errorPart;
};

void PrintTo(const RefusedPublication& c, std::ostream* out)
{
    *out << c.name;
}

class RefusedPublish : public PublisherTest, public ::testing::WithParamInterface<RefusedPublication> {};

TEST_P(RefusedPublish, UploadsNothing)
{
    GetParam().prepare(store, shopDir());
    // Counted after prepare, since some cases put a version file of their own into the store.
    const auto before = store.objects.size();
    const auto result = publish();
    EXPECT_FALSE(result.ok);
    EXPECT_NE(result.error.find(GetParam().errorPart), std::string::npos) << result.error;
    EXPECT_TRUE(store.uploads.empty());
    EXPECT_EQ(store.objects.size(), before);
}

const RefusedPublication RefusedPublications[] = {
    {"MalformedPublishedVersion",
     [](MemoryStore& s, const fs::path&) {
         // A version file that can't be read must not pass for an absent one, or numbering would
         // start again at 1.
         s.objects[VersionKey] = {"<Error>NoSuchKey</Error>", {}};
     },
     "not a JSON object"},
    {"VersionAtItsLargest",
     [](MemoryStore& s, const fs::path&) {
         // This is 2^63 - 1, the largest signed 64-bit number, so adding one for the next version
         // would overflow.
         s.objects[VersionKey] = {R"({"data": 9223372036854775807, "images": 1})", {}};
     },
     "the published data version 9223372036854775807 is the largest there can be"},
    {"VersionBeyondAnyWholeNumber",
     [](MemoryStore& s, const fs::path&) {
         // Valid JSON, but a floating-point number far beyond the 64-bit range, so it can't serve
         // as a version.
         s.objects[VersionKey] = {R"({"data": 1e300, "images": 1})", {}};
     },
     "lacks a whole \"data\" or \"images\" version"},
    {"NestedVersionFile",
     [](MemoryStore& s, const fs::path&) {
         // Well-formed JSON, but an array 100000 levels deep. Code that recursed once per level
         // could run out of stack; a plain refusal is expected.
         s.objects[VersionKey] = {std::string(100000, '[') + std::string(100000, ']'), {}};
     },
     "not a JSON object"},
    {"StorageUnreachable", [](MemoryStore& s, const fs::path&) { s.failGets = true; }, "storage unreachable"},
    {"BrokenDataFile", [](MemoryStore&, const fs::path& shop) { writeText(shop / "data/drinks.json", "{"); },
     "data/drinks.json: not valid JSON"},
    {"MissingMenuSlotFile",
     [](MemoryStore&, const fs::path& shop) { fs::remove(shop / "data/duo.drink.json"); },
     "data/duo.drink.json: missing"},
    {"MissingPicturesFolder", [](MemoryStore&, const fs::path& shop) { fs::remove_all(shop / "images"); },
     "no such folder"},
};

INSTANTIATE_TEST_SUITE_P(Publisher, RefusedPublish, ::testing::ValuesIn(RefusedPublications),
                         [](const auto& row) { return std::string(row.param.name); });

} // namespace
