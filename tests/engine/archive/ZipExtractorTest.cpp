// SPDX-License-Identifier: MIT
#include "engine/archive/ZipExtractor.h"

#include "tests/support/TestArchive.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <functional>

using namespace velmora::engine;
using namespace velmora::test;
namespace fs = std::filesystem;

namespace {

// The fixture writes this file as "old catalog" and most archives here carry a newer copy, so its
// content tells whether an unpack took effect or left the documents alone.
const std::string DataFile = "velmora/v1.0/pizza-shops/7/data/categories.json";

/// A documents folder that already holds a shop's content, inside a scratch root so that anything an
/// archive might write outside the documents folder shows up in the root's snapshot.
class ZipExtractorTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A fatal failure in SetUp makes GoogleTest skip the test body, so no test writes below an
        // invalid root.
        ASSERT_TRUE(m_root.isValid());
        writeFile(documents() / DataFile, "old catalog");
        writeFile(documents() / "velmora/settings.json", "keep me");
    }

    fs::path root() const { return m_root.path().toStdString(); }
    fs::path documents() const { return root() / "documents"; }
    fs::path archive() const { return root() / "content.zip"; }

private:
    // Deletes the scratch tree when the fixture is destroyed. GoogleTest builds a new fixture for
    // each test, so no files carry over.
    QTemporaryDir m_root;
};

TEST_F(ZipExtractorTest, UnpacksOverExistingFilesAndRemovesNothing)
{
    {
        // The inner block destroys the TestArchive before the extractor opens the same path. The
        // other tests scope their archives the same way.
        TestArchive zip(archive());
        zip.file(DataFile, "new catalog")
            .folder("velmora/v1.0/pizza-shops/7/images/")
            .file("velmora/v1.0/pizza-shops/7/images/products/product-1.png", std::string(5000, 'p'), true)
            .file("./velmora/v1.0/pizza-shops/7/data/dough-info.json", "{}");
    }
    const ZipResult result = ZipExtractor().extract(archive(), documents());
    ASSERT_FALSE(result.isError()) << result.message;

    EXPECT_EQ(readFile(documents() / DataFile), "new catalog");
    EXPECT_EQ(readFile(documents() / "velmora/settings.json"), "keep me");
    EXPECT_EQ(readFile(documents() / "velmora/v1.0/pizza-shops/7/images/products/product-1.png"),
              std::string(5000, 'p'));
    EXPECT_EQ(readFile(documents() / "velmora/v1.0/pizza-shops/7/data/dough-info.json"), "{}");
    EXPECT_TRUE(fs::is_directory(documents() / "velmora/v1.0/pizza-shops/7/images"));
    // Nothing but the documents folder and the archive is left beside it, nor inside: the stage is gone.
    EXPECT_EQ(std::distance(fs::directory_iterator(root()), fs::directory_iterator()), 2);
    EXPECT_FALSE(fs::exists(documents() / ZipExtractor::StagingFolder));
}

// On a phone the folder around the app's documents is never writable: unpacking needs no more than the
// right to write the destination. Run in a child that, under root, becomes an unprivileged user.
TEST_F(ZipExtractorTest, NeedsNoRightOutsideTheDestination)
{
    {
        TestArchive zip(archive());
        zip.file(DataFile, "new catalog");
    }
    constexpr uid_t Nobody = 65534;
    // Root ignores permission bits, so under root the child has to change user for the test to
    // mean anything. It then needs to own the documents folder and its content; the scratch root
    // keeps its owner.
    if (::geteuid() == 0) {
        ASSERT_EQ(::chown(documents().c_str(), Nobody, Nobody), 0);
        for (const auto& entry : fs::recursive_directory_iterator(documents()))
            ASSERT_EQ(::chown(entry.path().c_str(), Nobody, Nobody), 0);
    }
    // Read and search rights for everyone let the child reach the documents and the archive, while
    // the missing write right stops it from creating anything beside them.
    fs::permissions(root(), fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                                fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec);
    // The statement runs in a child process, so the dropped rights do not reach the test runner.
    // The group goes first because a process that has given up root may no longer change it. Exit
    // code 2 means the user change failed, 1 that the unpack failed or left the old catalog, 0
    // success.
    EXPECT_EXIT(
        {
            if (::geteuid() == 0 && (::setgid(Nobody) != 0 || ::setuid(Nobody) != 0))
                std::_Exit(2);
            const ZipResult result = ZipExtractor().extract(archive(), documents());
            std::_Exit(!result.isError() && readFile(documents() / DataFile) == "new catalog" ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
    // Gives the write right back so that the temporary folder can be deleted. EXPECT_EXIT does not
    // return on failure, so this line is reached either way.
    fs::permissions(root(), fs::perms::owner_all);
}

TEST_F(ZipExtractorTest, NameGivenTwiceKeepsTheLastCopy)
{
    {
        TestArchive zip(archive());
        // The two names differ as text but lead to the same destination, so the copies have to be
        // matched by their cleaned path, with the later entry winning.
        zip.file(DataFile, "first").file("./" + DataFile, "second");
    }
    ASSERT_FALSE(ZipExtractor().extract(archive(), documents()).isError());
    EXPECT_EQ(readFile(documents() / DataFile), "second");
}

// A folder the documents lack arrives in one move: its empty folders and the last copy of a name
// given twice come with it.
TEST_F(ZipExtractorTest, NewShopFolderArrivesWithItsEmptyFoldersAndLastCopies)
{
    // The fixture holds only shop 7, so this whole folder is new to the documents.
    const std::string shop = "velmora/v1.0/pizza-shops/8/";
    {
        TestArchive zip(archive());
        zip.folder(shop)
            .folder(shop + "images/empty/")
            .file(shop + "data/a.json", "first")
            .file(shop + "images/products/p.png", "png")
            .file("./" + shop + "data/a.json", "second");
    }
    const ZipResult result = ZipExtractor().extract(archive(), documents());
    ASSERT_FALSE(result.isError()) << result.message;
    EXPECT_EQ(readFile(documents() / shop / "data/a.json"), "second");
    EXPECT_EQ(readFile(documents() / shop / "images/products/p.png"), "png");
    EXPECT_TRUE(fs::is_directory(documents() / shop / "images/empty"));
    // The neighbouring shop must survive the arrival of the new folder.
    EXPECT_EQ(readFile(documents() / DataFile), "old catalog");
    EXPECT_FALSE(fs::exists(documents() / ZipExtractor::StagingFolder));
}

TEST_F(ZipExtractorTest, ArchiveExactlyAtTheSizeLimitUnpacks)
{
    {
        TestArchive zip(archive());
        // 600 + 400 bytes make exactly the limit of 1000: the limit applies to the sum of the
        // entries and is itself still allowed.
        zip.file("a.txt", std::string(600, 'a')).file("b.txt", std::string(400, 'b'));
    }
    EXPECT_FALSE(ZipExtractor(1000).extract(archive(), documents()).isError());
}

TEST_F(ZipExtractorTest, CreatesAMissingDestination)
{
    {
        TestArchive zip(archive());
        zip.file("velmora/a.txt", "a");
    }
    // Neither "fresh" nor "fresh/documents" exists, so more than one level has to be created.
    ASSERT_FALSE(ZipExtractor().extract(archive(), root() / "fresh" / "documents").isError());
    EXPECT_EQ(readFile(root() / "fresh/documents/velmora/a.txt"), "a");
}

TEST_F(ZipExtractorTest, RemovesAStageLeftByAnUnpackCutShort)
{
    const fs::path stale = documents() / ZipExtractor::StagingFolder;
    // The new archive has no entry of this name, so overwriting file by file would leave the old
    // one behind; the stage has to go as a whole.
    writeFile(stale / DataFile, "half written");
    {
        TestArchive zip(archive());
        zip.file("velmora/a.txt", "a");
    }
    ASSERT_FALSE(ZipExtractor().extract(archive(), documents()).isError());
    EXPECT_FALSE(fs::exists(stale));
}

TEST_F(ZipExtractorTest, CompletionGetsTheErrorFlagBeforeExtractReturns)
{
    {
        TestArchive zip(archive());
        zip.file("velmora/a.txt", "a");
    }
    // The flags are compared right after the two calls without any waiting, so the completion has
    // to run inside extract, on success as well as on failure.
    std::vector<bool> flags;
    const ZipExtractor extractor;
    extractor.extract(archive(), documents(), [&](const ZipResult& r) { flags.push_back(r.isError()); });
    extractor.extract(root() / "missing.zip", documents(),
                      [&](const ZipResult& r) { flags.push_back(r.isError()); });
    EXPECT_EQ(flags, (std::vector<bool>{false, true}));
}

TEST_F(ZipExtractorTest, RequiredFolderPassesTheFoldersOnTheWayAndLeavesOutEverythingElse)
{
    ZipExtractor extractor;
    // The setting stays on the extractor and applies to each of the unpacks below.
    extractor.setRequiredFolder("velmora/v1.0/pizza-shops/7/data");
    {
        TestArchive zip(archive());
        // "velmora/" lies above the required folder, not in it, yet it must not be reported as
        // skipped, since the path to the required folder runs through it.
        zip.folder("velmora/").folder("velmora/v1.0/pizza-shops/7/data/").file(DataFile, "new catalog");
    }
    const ZipResult inside = extractor.extract(archive(), documents());
    ASSERT_FALSE(inside.isError()) << inside.message;
    EXPECT_EQ(readFile(documents() / DataFile), "new catalog");

    EXPECT_TRUE(inside.skipped.empty());

    // "data-old" begins with the same characters as "data", so the folder test has to compare
    // whole segments. "velmora/settings.json" already exists in the documents, so writing it would
    // destroy the fixture's text.
    for (const std::string outside : {"velmora/settings.json", "velmora/v1.0/pizza-shops/7/data-old/a.json",
                                      "velmora/v1.0/pizza-shops/8/data/categories.json", "__MACOSX/._x"}) {
        {
            TestArchive zip(archive());
            zip.file(DataFile, "newer catalog").file(outside, "x");
        }
        // Taken after the archive is written, so the archive itself is the same in both snapshots.
        auto expected = snapshotTree(root());
        const ZipResult result = extractor.extract(archive(), documents());
        ASSERT_FALSE(result.isError()) << outside << ": " << result.message;
        // A skipped entry is no error, but the result must name it.
        EXPECT_EQ(result.skipped, std::vector<std::string>{outside});
        EXPECT_EQ(readFile(documents() / DataFile), "newer catalog");
        // The catalog is meant to change, so it is taken out of both snapshots; what remains has
        // to match exactly.
        expected.erase("documents/" + DataFile);
        auto after = snapshotTree(root());
        after.erase("documents/" + DataFile);
        EXPECT_EQ(after, expected) << outside << " was written";
        // Puts the older text back so that "newer catalog" in the next round can only come from
        // that round's unpack.
        writeFile(documents() / DataFile, "new catalog");
    }

    {
        TestArchive zip(archive());
        // With no entry in the required folder there is nothing to unpack, and the result is an
        // error instead of a success with a list of skipped names.
        zip.folder("__MACOSX/").file("__MACOSX/._categories.json", "x");
    }
    const auto before = snapshotTree(root());
    EXPECT_EQ(extractor.extract(archive(), documents()).error, ZipError::OffTarget);
    EXPECT_EQ(snapshotTree(root()), before);
}

// --- Refused archives ------------------------------------------------------------------------------

void flipByteAfter(const fs::path& path, const std::string& marker)
{
    std::string bytes = readFile(path);
    const auto at = bytes.find(marker);
    ASSERT_NE(at, std::string::npos);
    // XOR with a nonzero value is certain to change the byte and keeps the file's length, so the
    // archive's structure stays readable and only the entry's checksum no longer fits.
    bytes[at + marker.size()] ^= 0x5a;
    writeFile(path, bytes);
}

// One row of the refusal table. The members after `expected` have defaults, so a plain row can
// stop there.
struct RefusedCase {
    const char* name;
    /// Writes the archive at `archive`; `root` is the scratch folder around the documents folder.
    std::function<void(const fs::path& archive, const fs::path& root)> make;
    ZipError expected;
    std::uint64_t sizeLimit = ZipExtractor::DefaultSizeLimit;
    /// Prepares the documents folder beyond the common fixture.
    std::function<void(const fs::path& documents, const fs::path& root)> prepare = {};
    // Rows are filled by position, so a row that sets this limit must also spell out the size
    // limit and an empty `prepare`.
    std::uint64_t entryLimit = ZipExtractor::DefaultEntryLimit;
};

/// Each bad archive starts with a good entry that would replace the existing catalog: a refusal must
/// keep the old one.
void withGoodEntry(TestArchive& zip)
{
    zip.file(DataFile, "new catalog");
}

// The bad entry comes after the good one in the rows that hold both, so a refusal that came only
// after writing earlier entries would show up as a changed catalog.
const RefusedCase RefusedCases[] = {
    {"ParentClimb",
     [](const fs::path& a, const fs::path&) {
         TestArchive zip(a);
         withGoodEntry(zip);
         // One step down and two up lead to escaped.txt in the scratch root, where the snapshot
         // would reveal it.
         zip.file("velmora/../../escaped.txt", "x");
     },
     ZipError::UnsafeEntry},
    {"LeadingParent",
     [](const fs::path& a, const fs::path&) {
         TestArchive zip(a);
         withGoodEntry(zip);
         zip.file("../escaped.txt", "x");
     },
     ZipError::UnsafeEntry},
    {"BackslashClimb",
     [](const fs::path& a, const fs::path&) {
         TestArchive zip(a);
         withGoodEntry(zip);
         // On a POSIX system a backslash is an ordinary character in a file name, so this climb is
         // caught only if the extractor treats it as a separator.
         zip.file("velmora\\..\\..\\escaped.txt", "x");
     },
     ZipError::UnsafeEntry},
    {"ClimbingFolder",
     [](const fs::path& a, const fs::path&) {
         TestArchive zip(a);
         withGoodEntry(zip);
         zip.folder("../outside/");
     },
     ZipError::UnsafeEntry},
    {"AbsolutePath",
     [](const fs::path& a, const fs::path& root) {
         TestArchive zip(a);
         withGoodEntry(zip);
         // The absolute path points into the scratch root, so a stray write would still be seen
         // and cleaned up.
         zip.file((root / "escaped.txt").string(), "x");
     },
     ZipError::UnsafeEntry},
    {"DriveLetterPath",
     [](const fs::path& a, const fs::path&) {
         TestArchive zip(a);
         withGoodEntry(zip);
         zip.file("C:/escaped.txt", "x");
     },
     ZipError::UnsafeEntry},
    {"SymlinkEntry",
     [](const fs::path& a, const fs::path& root) {
         TestArchive zip(a);
         withGoodEntry(zip);
         // If the link were created, the next entry would be written through it into the scratch
         // root although its own name has no climb.
         zip.symlink("velmora/outside", root.string());
         zip.file("velmora/outside/escaped.txt", "x");
     },
     ZipError::UnsafeEntry},
    {"LinkAlreadyInTheDestination",
     [](const fs::path& a, const fs::path&) {
         TestArchive zip(a);
         withGoodEntry(zip);
         // Nothing in this name is wrong. The refusal has to come from looking at the destination
         // on disk, where `prepare` has put a link of that name.
         zip.file("velmora/outside/escaped.txt", "x");
     },
     ZipError::UnsafeEntry, ZipExtractor::DefaultSizeLimit,
     [](const fs::path& documents, const fs::path& root) {
         fs::create_directories(root / "elsewhere");
         fs::create_directory_symlink(root / "elsewhere", documents / "velmora/outside");
     }},
    {"SizeLimitExceeded",
     [](const fs::path& a, const fs::path&) {
         TestArchive zip(a);
         withGoodEntry(zip);
         // The big entry alone would just fit the limit of 4096; the 11 bytes of "new catalog"
         // bring the sum to 4107.
         zip.file("velmora/big.bin", std::string(4096, '\0'));
     },
     ZipError::TooLarge, 4096},
    {"EntryLimitExceeded",
     [](const fs::path& a, const fs::path&) {
         TestArchive zip(a);
         withGoodEntry(zip);
         // With the good entry these make four entries against a limit of three.
         for (const char* name : {"velmora/a.json", "velmora/b.json", "velmora/c.json"})
             zip.file(name, "{}");
     },
     ZipError::TooLarge,
     ZipExtractor::DefaultSizeLimit,
     {},
     3},
    {"NotAnArchive",
     [](const fs::path& a, const fs::path&) { writeFile(a, "this is an HTML error page, not a ZIP"); },
     ZipError::Corrupt},
    {"TruncatedArchive",
     [](const fs::path& a, const fs::path&) {
         {
             TestArchive zip(a);
             withGoodEntry(zip);
             zip.file("velmora/more.txt", std::string(2000, 'm'));
         }
         const std::string bytes = readFile(a);
         // A ZIP keeps its central directory at the end, so cutting off the second half removes
         // the list of entries.
         writeFile(a, bytes.substr(0, bytes.size() / 2));
     },
     ZipError::Corrupt},
    {"DamagedEntryData",
     [](const fs::path& a, const fs::path&) {
         {
             TestArchive zip(a);
             withGoodEntry(zip);
             // The marker is searched for in the archive's raw bytes, so this entry's data must
             // lie there uncompressed.
             zip.file("velmora/damaged.txt", "MARK" + std::string(100, 'd'), true);
         }
         flipByteAfter(a, "MARK");
     },
     ZipError::Corrupt},
    {"FileWhereAFolderGoes",
     [](const fs::path& a, const fs::path&) {
         TestArchive zip(a);
         withGoodEntry(zip);
         // The fixture already has settings.json as a file, so the folder needed for inner.txt
         // cannot be made.
         zip.file("velmora/settings.json/inner.txt", "x");
     },
     ZipError::WriteFailed},
    {"FolderWhereAFileWasJustPlaced",
     // Only the move into place finds the clash, after the files before it are in place.
     [](const fs::path& a, const fs::path&) {
         // The unpack has to undo what it already moved: the old catalog must come back and the
         // new folder velmora/new must be gone.
         TestArchive zip(a);
         withGoodEntry(zip);
         zip.file("velmora/new/menus.json", "x")
             .file("velmora/clash.json", "x")
             .folder("velmora/clash.json/");
     },
     ZipError::WriteFailed},
    {"MissingArchive", [](const fs::path&, const fs::path&) {}, ZipError::CannotOpen},
    {"EntryInTheStagingFolder",
     [](const fs::path& a, const fs::path&) {
         TestArchive zip(a);
         withGoodEntry(zip);
         // The path is relative and has no climb, but it would land in the extractor's own working
         // folder.
         zip.file(std::string(ZipExtractor::StagingFolder) + "/velmora/settings.json", "x");
     },
     ZipError::UnsafeEntry},
};

void PrintTo(const RefusedCase& c, std::ostream* out)
{
    *out << c.name;
}

// ZipExtractorTest already derives from testing::Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class RefusedArchive : public ZipExtractorTest, public ::testing::WithParamInterface<RefusedCase> {};

TEST_P(RefusedArchive, FailsWholeAndLeavesEverythingAsItWas)
{
    const RefusedCase& c = GetParam();
    if (c.prepare)
        c.prepare(documents(), root());
    c.make(archive(), root());
    // Taken after `prepare` and `make`, so the prepared links and the bad archive count as part of
    // the untouched state.
    const auto before = snapshotTree(root());

    // The checks on the result sit inside the completion and would pass unnoticed if it did not
    // run.
    bool called = false;
    ZipExtractor(c.sizeLimit, c.entryLimit).extract(archive(), documents(), [&](const ZipResult& result) {
        called = true;
        EXPECT_TRUE(result.isError());
        EXPECT_EQ(result.error, c.expected) << result.message;
        EXPECT_FALSE(result.message.empty());
    });
    EXPECT_TRUE(called);
    // Covers the whole scratch root: escaped files, a stage left behind and half-placed folders
    // would all make the snapshots differ.
    EXPECT_EQ(snapshotTree(root()), before);
    EXPECT_EQ(readFile(documents() / DataFile), "old catalog");
}

// Uses the row's name as the test's suffix, so names must be unique and hold only letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(ZipExtractor, RefusedArchive, ::testing::ValuesIn(RefusedCases),
                         [](const auto& row) { return std::string(row.param.name); });

} // namespace
