// SPDX-License-Identifier: MIT
#include "engine/io/WholeFile.h"

#include "tests/engine/io/IoTestFiles.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace velmora::engine::io {
namespace {

// Reads files back through readWholeFile: a regular file must come back byte for byte, while a
// missing path, a folder and a pipe must give a false result with the reason text filled in.
TEST(WholeFile, ReadsEveryByteOfARegularFile)
{
    QTemporaryDir dir;
    const auto file = test::pathOf(dir) / "picture.bin";
    // The length is passed because the third byte is zero, where a plain literal would end after
    // "PK".
    const std::string bytes("PK\0\x03\xff\n\r\n", 8);
    test::writeBytes(file, bytes);

    EXPECT_EQ(readWholeFile(file), bytes);
}

TEST(WholeFile, RefusesWhatIsNotARegularFileAndSaysWhy)
{
    QTemporaryDir dir;
    std::string reason;
    EXPECT_FALSE(readWholeFile(test::pathOf(dir) / "nowhere", &reason));
    EXPECT_EQ(reason, "no such file");
    EXPECT_FALSE(readWholeFile(test::pathOf(dir), &reason)) << "a folder is not an empty file";
    EXPECT_EQ(reason, "not a file");
    const auto pipe = test::pathOf(dir) / "pipe";
    // Nobody opens the other end, so a plain blocking open for reading would hang here.
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    EXPECT_FALSE(readWholeFile(pipe, &reason)) << "a pipe is refused, not waited on";
    EXPECT_EQ(reason, "not a file");
}

} // namespace
} // namespace velmora::engine::io
