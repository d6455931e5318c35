// SPDX-License-Identifier: MIT
#include "app/content/sync/ShopArchiveUnpacker.h"

#include "tests/support/TestArchive.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>

namespace velmora::app {
namespace {

namespace fs = std::filesystem;
using test::snapshotTree;
using test::TestArchive;

// Runs ShopArchiveUnpacker on small archives built on the spot and compares the documents folder
// before and after. The fixture lays out files of shop 7, a neighbour shop and a settings file,
// and unpack() fills an archive and unpacks it for shop 7's data folder. An accepted archive
// changes files in that folder only and stays where it was; a refused one leaves the documents as
// they were and is deleted. A link already in the documents is covered too, since it could
// redirect an ordinary entry.
constexpr const char* DataFolder = "velmora/v1.0/pizza-shops/7/data";

class ShopArchiveUnpackerTest : public ::testing::Test {
protected:
    // The settings file and shop 8's catalog lie outside DataFolder, so a snapshot of docs shows a
    // write that strays beyond shop 7.
    void SetUp() override
    {
        test::writeFile(docs / "UserDefaultData.json", "{\"IS_PIZZA_DATA_SET\": true}");
        test::writeFile(docs / DataFolder / "categories.json", "old categories");
        test::writeFile(docs / DataFolder / "pizzas.json", "old pizzas");
        test::writeFile(docs / "velmora/v1.0/pizza-shops/8/data/categories.json", "other shop");
    }

    ShopArchiveUnpacker::Outcome unpack(const std::function<void(TestArchive&)>& fill)
    {
        {
            // The block destroys the TestArchive before the unpacker opens the file, so the
            // unpacker meets a finished archive.
            TestArchive archive(archivePath);
            fill(archive);
        }
        return ShopArchiveUnpacker().unpack(archivePath, docs, DataFolder);
    }

    QTemporaryDir dir;
    // Members initialise in declaration order, so dir, root and docs must stay above what is
    // derived from them. The archive lies beside the documents folder, not in it, so its removal
    // does not show in a snapshot of docs.
    fs::path root = dir.path().toStdString();
    fs::path docs = root / "documents";
    fs::path archivePath = root / "data-v0002.zip";
};

TEST_F(ShopArchiveUnpackerTest, WritesOverTheShopsFilesAndRemovesNothing)
{
    const auto outcome = unpack([](TestArchive& a) {
        a.folder("velmora/").folder(std::string(DataFolder) + "/");
        a.file(std::string(DataFolder) + "/categories.json", "new categories");
        a.file(std::string(DataFolder) + "/menus.json", "menus");
    });
    ASSERT_TRUE(outcome.ok) << outcome.message;
    EXPECT_EQ(test::readFile(docs / DataFolder / "categories.json"), "new categories");
    EXPECT_EQ(test::readFile(docs / DataFolder / "menus.json"), "menus");
    EXPECT_EQ(test::readFile(docs / DataFolder / "pizzas.json"), "old pizzas");
    // A name starting with a dot directly under documents would be a leftover working folder.
    for (const auto& entry : fs::directory_iterator(docs))
        EXPECT_NE(entry.path().filename().string().front(), '.') << "staging left behind: " << entry.path();
    EXPECT_TRUE(fs::exists(archivePath)) << "an archive unpacked stays in the mirror";
}

struct RefusedCase {
    const char* name;
    std::function<void(TestArchive&)> fill;
};

// The fixture is already a Test, so the parameter comes from WithParamInterface; TestWithParam
// would bring in a second Test base.
class RefusedArchive : public ShopArchiveUnpackerTest, public ::testing::WithParamInterface<RefusedCase> {};

TEST_P(RefusedArchive, LeavesTheContentAsItWas)
{
    const auto before = snapshotTree(docs);
    const auto outcome = unpack(GetParam().fill);
    EXPECT_FALSE(outcome.ok);
    EXPECT_FALSE(outcome.message.empty());
    EXPECT_EQ(snapshotTree(docs), before);
    EXPECT_FALSE(fs::exists(archivePath)) << "the refused archive is not kept";
}

INSTANTIATE_TEST_SUITE_P(
    Archives, RefusedArchive,
    ::testing::Values(RefusedCase{"onlyAnotherShopsFolder",
                                  [](TestArchive& a) {
                                      a.file("velmora/v1.0/pizza-shops/8/data/categories.json", "x");
                                  }},
                      RefusedCase{"onlyTheImagesFolder",
                                  [](TestArchive& a) {
                                      a.file("velmora/v1.0/pizza-shops/7/images/logo.png", "x");
                                  }},
                      RefusedCase{"climbingOutOfTheFolder",
                                  [](TestArchive& a) {
                                      // The first entry is acceptable, so this row also shows that
                                      // nothing of a refused archive is written. DataFolder is
                                      // five levels deep and the second entry climbs six, which
                                      // ends one level above the documents folder.
                                      a.file(std::string(DataFolder) + "/categories.json", "new");
                                      a.file(std::string(DataFolder) + "/../../../../../../escaped.json",
                                             "x");
                                  }},
                      RefusedCase{"absoluteEntry",
                                  [](TestArchive& a) {
                                      a.file("/tmp/velmora-escaped.json", "x");
                                  }},
                      RefusedCase{"link",
                                  [](TestArchive& a) {
                                      // The entry sits in the right folder under an existing
                                      // file's name; being a link is what gets it refused.
                                      a.symlink(std::string(DataFolder) + "/pizzas.json", "/etc");
                                  }}),
    [](const auto& row) { return std::string(row.param.name); });

// Stray entries that are safe (a packer's own folder, a file beside the shop's folder) cost the shop
// nothing: they are left out, and the rest of the archive is unpacked.
TEST_F(ShopArchiveUnpackerTest, LeavesOutStrayEntriesAndUnpacksTheRest)
{
    const std::vector<std::string> strays = {"UserDefaultData.json",
                                             "__MACOSX/" + std::string(DataFolder) + "/._categories.json",
                                             "velmora/v1.0/pizza-shops/8/data/categories.json"};
    auto expected = snapshotTree(docs);
    const auto outcome = unpack([&](TestArchive& a) {
        a.folder("__MACOSX/");
        a.file(std::string(DataFolder) + "/categories.json", "new categories");
        for (const std::string& stray : strays)
            a.file(stray, "stray");
    });
    ASSERT_TRUE(outcome.ok) << outcome.message;
    // The skipped names come back in archive order, the bare folder entry included.
    EXPECT_EQ(outcome.skipped, (std::vector<std::string>{"__MACOSX/", strays[0], strays[1], strays[2]}));
    expected[std::string(DataFolder) + "/categories.json"] = "new categories";
    EXPECT_EQ(snapshotTree(docs), expected);
}

TEST_F(ShopArchiveUnpackerTest, RefusesACorruptArchive)
{
    test::writeFile(archivePath, "PK\x03\x04 this is not a whole archive");
    const auto before = snapshotTree(docs);
    EXPECT_FALSE(ShopArchiveUnpacker().unpack(archivePath, docs, DataFolder).ok);
    EXPECT_EQ(snapshotTree(docs), before);
    EXPECT_FALSE(fs::exists(archivePath));
}

TEST_F(ShopArchiveUnpackerTest, RefusesALinkInTheDocumentsThatWouldCarryFilesElsewhere)
{
    const fs::path elsewhere = root / "elsewhere";
    fs::create_directories(elsewhere);
    fs::remove_all(docs / DataFolder);
    // The data folder itself becomes a link out of the documents, so an entry with a proper name
    // would land in elsewhere if the link were followed.
    fs::create_directory_symlink(elsewhere, docs / DataFolder);
    const auto outcome =
        unpack([](TestArchive& a) { a.file(std::string(DataFolder) + "/categories.json", "x"); });
    EXPECT_FALSE(outcome.ok);
    EXPECT_TRUE(fs::is_empty(elsewhere));
}

} // namespace
} // namespace velmora::app
