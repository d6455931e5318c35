// SPDX-License-Identifier: MIT
#include "engine/archive/ZipWriter.h"

#include "engine/archive/ZipExtractor.h"
#include "tests/support/TestArchive.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <zip.h>

using namespace velmora::engine;
using namespace velmora::test;
namespace fs = std::filesystem;

namespace {

class ZipWriterTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_root.isValid());
        writeFile(shop() / "data/categories.json", R"({"list":[]})");
        // Filler bytes, not a real picture: only the name marks this file as a PNG.
        writeFile(shop() / "images/products/product-1.png", std::string(3000, 'p'));
    }
    fs::path root() const { return m_root.path().toStdString(); }
    fs::path shop() const { return root() / "shop"; }

private:
    QTemporaryDir m_root;
};

TEST_F(ZipWriterTest, WritesEntriesThatUnpackUnderTheirNames)
{
    // The folder "out" does not exist yet, so the writer has to create it.
    const fs::path archive = root() / "out/data-v0001.zip";
    // The prefix is put before each listed name, so "data/categories.json" is read from the shop
    // folder but stored as "velmora/v1.0/pizza-shops/7/data/categories.json".
    const ZipResult written =
        ZipWriter::writeFolder(archive, shop(), {"data/categories.json", "images/products/product-1.png"},
                               "velmora/v1.0/pizza-shops/7/");
    ASSERT_FALSE(written.isError()) << written.message;

    ASSERT_FALSE(ZipExtractor().extract(archive, root() / "documents").isError());
    // Comparing the full tree also proves that nothing beyond the two listed files and their
    // folders was unpacked.
    EXPECT_EQ(
        snapshotTree(root() / "documents/velmora/v1.0/pizza-shops/7"),
        (std::map<std::string, std::string>{{"data", "<folder>"},
                                            {"data/categories.json", R"({"list":[]})"},
                                            {"images", "<folder>"},
                                            {"images/products", "<folder>"},
                                            {"images/products/product-1.png", std::string(3000, 'p')}}));
}

TEST_F(ZipWriterTest, ArchiveWithoutEntriesIsWrittenAndUnpacksToNothing)
{
    const fs::path archive = root() / "images-v0001.zip";
    // An empty list is valid input and must still leave a file that the extractor can open.
    ASSERT_FALSE(ZipWriter::write(archive, {}).isError());
    ASSERT_TRUE(fs::exists(archive));
    const ZipResult unpacked = ZipExtractor().extract(archive, root() / "documents");
    EXPECT_FALSE(unpacked.isError()) << unpacked.message;
    // is_empty throws on a missing path, so this also needs the extractor to create the
    // destination when there is nothing to put in it.
    EXPECT_TRUE(fs::is_empty(root() / "documents"));
}

TEST_F(ZipWriterTest, StoresPicturesAndDeflatesText)
{
    const fs::path archive = root() / "a.zip";
    ASSERT_FALSE(
        ZipWriter::writeFolder(archive, shop(), {"data/categories.json", "images/products/product-1.png"})
            .isError());
    // Opened with libzip directly because the compression method cannot be seen from unpacked
    // files. zip_discard below closes the archive without writing.
    zip_t* zip = zip_open(archive.c_str(), ZIP_RDONLY, nullptr);
    ASSERT_NE(zip, nullptr);
    zip_stat_t stat;
    ASSERT_EQ(zip_stat(zip, "data/categories.json", 0, &stat), 0);
    EXPECT_EQ(stat.comp_method, ZIP_CM_DEFLATE);
    // 3000 equal bytes would deflate very well, so storing them shows that the method is not
    // picked by what saves space.
    ASSERT_EQ(zip_stat(zip, "images/products/product-1.png", 0, &stat), 0);
    EXPECT_EQ(stat.comp_method, ZIP_CM_STORE);
    zip_discard(zip);
}

struct WriterRefusal {
    const char* name;
    std::vector<ZipWriter::Entry> entries; // sources relative to the shop folder
    ZipError expected;
};

void PrintTo(const WriterRefusal& c, std::ostream* out)
{
    *out << c.name;
}

class RefusedWrite : public ZipWriterTest, public ::testing::WithParamInterface<WriterRefusal> {};

TEST_P(RefusedWrite, LeavesTheExistingArchiveUntouched)
{
    const fs::path archive = root() / "published.zip";
    // The old content is plain text, so any write to the archive's path would show in the
    // comparison below.
    writeFile(archive, "previous archive");
    std::vector<ZipWriter::Entry> entries = GetParam().entries;
    // The scratch folder is known only at run time, so the table's relative sources are completed
    // here, on a copy because the parameter is const.
    for (auto& entry : entries)
        entry.source = shop() / entry.source;

    const ZipResult result = ZipWriter::write(archive, entries);
    EXPECT_EQ(result.error, GetParam().expected) << result.message;
    // In the MissingSource row the first entry is good and the second fails, so the published file
    // may not be touched until the sources have been read.
    EXPECT_EQ(readFile(archive), "previous archive");
}

// The rows with bad names point to a source that exists, so only the name can cause the refusal.
// "data/" is refused because its trailing slash names a folder while the entry carries a file.
const WriterRefusal WriterRefusals[] = {
    {"MissingSource",
     {{"data/categories.json", "data/categories.json"}, {"data/x.json", "data/x.json"}},
     ZipError::CannotOpen},
    {"ClimbingName", {{"../categories.json", "data/categories.json"}}, ZipError::UnsafeEntry},
    {"AbsoluteName", {{"/categories.json", "data/categories.json"}}, ZipError::UnsafeEntry},
    {"FolderName", {{"data/", "data/categories.json"}}, ZipError::UnsafeEntry},
};

INSTANTIATE_TEST_SUITE_P(ZipWriter, RefusedWrite, ::testing::ValuesIn(WriterRefusals),
                         [](const auto& row) { return std::string(row.param.name); });

} // namespace
