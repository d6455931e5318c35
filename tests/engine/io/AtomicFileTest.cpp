// SPDX-License-Identifier: MIT
#include "engine/io/AtomicFile.h"

#include "tests/engine/io/IoTestFiles.h"

#include <gtest/gtest.h>

namespace velmora::engine::io {
namespace {

namespace fs = std::filesystem;

// Runs writeFileAtomically() on real files in temporary folders and checks what is on disk
// afterwards. An empty result means success; otherwise it holds a message naming the file. The
// earlier content is written and the outcome read back with the plain helpers of IoTestFiles.h, so
// the function is not used to check itself. Replacing a file and failing to write are tried with
// both durabilities, which have to behave alike.
TEST(AtomicFile, ReplacesTheFileAndLeavesNothingBeside)
{
    for (const Durability durability : {Durability::Synced, Durability::Recreatable}) {
        SCOPED_TRACE(durability == Durability::Synced ? "synced" : "recreatable");
        QTemporaryDir dir;
        const auto file = test::pathOf(dir) / "basket.json";
        EXPECT_EQ(writeFileAtomically(file, "first", durability), std::nullopt);
        EXPECT_EQ(test::bytesOf(file), "first");

        // Longer than its replacement, so writing over it in place without truncating would leave
        // its tail behind "new".
        test::writeBytes(file, "old content that is longer than the new one");
        EXPECT_EQ(writeFileAtomically(file, "new", durability), std::nullopt);
        EXPECT_EQ(test::bytesOf(file), "new");
        EXPECT_EQ(std::distance(fs::directory_iterator(test::pathOf(dir)), fs::directory_iterator()), 1)
            << "no temporary file is left behind";
    }
}

TEST(AtomicFile, WritesEmptyAndBinaryContentExactly)
{
    QTemporaryDir dir;
    // The explicit length keeps the leading zero byte, which would otherwise end the string at
    // once. The line ends would show any translation by text mode.
    for (const std::string& bytes : {std::string(), std::string("\0\xff\n\r\n", 5)}) {
        const auto file = test::pathOf(dir) / "blob";
        ASSERT_EQ(writeFileAtomically(file, bytes), std::nullopt);
        EXPECT_EQ(test::bytesOf(file), bytes);
    }
}

TEST(AtomicFile, AFailedWriteNamesTheFileAndKeepsWhatStood)
{
    QTemporaryDir dir;
    const auto inMissingFolder = test::pathOf(dir) / "missing" / "settings.json";
    const auto folder = test::pathOf(dir) / "images";
    fs::create_directory(folder);
    // Gives the folder content, so the test also shows that a refused write leaves what is inside
    // untouched.
    test::writeBytes(folder / "kept.png", "png");
    for (const Durability durability : {Durability::Synced, Durability::Recreatable}) {
        SCOPED_TRACE(durability == Durability::Synced ? "synced" : "recreatable");
        const auto error = writeFileAtomically(inMissingFolder, "{}", durability);
        ASSERT_TRUE(error.has_value());
        EXPECT_NE(error->find(inMissingFolder.string()), std::string::npos) << *error;
        // The missing parent folder is not created on the way.
        EXPECT_FALSE(fs::exists(inMissingFolder.parent_path()));

        EXPECT_TRUE(writeFileAtomically(folder, "bytes", durability).has_value())
            << "a folder is never replaced by a file";
        EXPECT_EQ(test::bytesOf(folder / "kept.png"), "png");
        EXPECT_EQ(std::distance(fs::directory_iterator(test::pathOf(dir)), fs::directory_iterator()), 1)
            << "nothing is left beside the folder";
    }
}

TEST(AtomicFile, TheReplacementKeepsTheModeOfTheFileItReplaces)
{
    QTemporaryDir dir;
    const auto file = test::pathOf(dir) / "account.json";
    test::writeBytes(file, "old");
    // Narrower than the mode a new file usually gets, so a replacement created with default
    // permissions would be noticed.
    fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write);

    ASSERT_EQ(writeFileAtomically(file, "new"), std::nullopt);
    EXPECT_EQ(fs::status(file).permissions(), fs::perms::owner_read | fs::perms::owner_write);
    const auto fresh = test::pathOf(dir) / "fresh.json";
    ASSERT_EQ(writeFileAtomically(fresh, "new"), std::nullopt);
    // Depends on the umask of the process leaving others their read bit, as 022 does.
    EXPECT_TRUE((fs::status(fresh).permissions() & fs::perms::others_read) != fs::perms::none)
        << "a new file is readable as any other file the app writes";
}

TEST(AtomicFileWriter, AFileWrittenInPiecesReplacesItsPlaceOnlyWhenCommitted)
{
    QTemporaryDir dir;
    const auto file = test::pathOf(dir) / "images.zip";
    const auto entries = [&] {
        return std::distance(fs::directory_iterator(test::pathOf(dir)), fs::directory_iterator());
    };
    test::writeBytes(file, "old");
    {
        AtomicFileWriter abandoned(file, Durability::Recreatable);
        ASSERT_EQ(abandoned.open(), std::nullopt);
        ASSERT_EQ(abandoned.write("half"), std::nullopt);
    }
    EXPECT_EQ(test::bytesOf(file), "old");
    EXPECT_EQ(entries(), 1) << "an abandoned writer leaves nothing beside the file";

    AtomicFileWriter writer(file, Durability::Recreatable);
    ASSERT_EQ(writer.open(), std::nullopt);
    for (const char* piece : {"one ", "", "two"})
        ASSERT_EQ(writer.write(piece), std::nullopt);
    EXPECT_EQ(test::bytesOf(file), "old") << "nothing shows before the commit";
    ASSERT_EQ(writer.commit(), std::nullopt);
    EXPECT_EQ(test::bytesOf(file), "one two");
    EXPECT_EQ(entries(), 1);
}

TEST(AtomicFileWriter, APlaceThatCannotTakeTheFileKeepsWhatWasWritten)
{
    QTemporaryDir dir;
    const auto folder = test::pathOf(dir) / "data";
    fs::create_directory(folder);
    {
        AtomicFileWriter writer(folder, Durability::Recreatable);
        ASSERT_EQ(writer.open(), std::nullopt);
        ASSERT_EQ(writer.write("content"), std::nullopt);
        const auto error = writer.commit();
        ASSERT_TRUE(error.has_value());
        EXPECT_NE(error->find(folder.string()), std::string::npos) << *error;
        EXPECT_EQ(writer.content(), "content");
    }
    EXPECT_TRUE(fs::is_directory(folder));
    EXPECT_EQ(std::distance(fs::directory_iterator(test::pathOf(dir)), fs::directory_iterator()), 1);
}

} // namespace
} // namespace velmora::engine::io
