// SPDX-License-Identifier: MIT
#include "app/content/cloud/FileHelper.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <fstream>

using namespace velmora::app;
namespace fs = std::filesystem;

namespace {

// The order of the members matters: both paths come from root, and files is constructed from both
// paths. The folders themselves don't exist until SetUp() makes them.
struct Folders : ::testing::Test {
    QTemporaryDir root;
    fs::path docs = fs::path(root.path().toStdString()) / "docs";
    fs::path res = fs::path(root.path().toStdString()) / "res";
    FileHelper files{docs, res};

    void SetUp() override
    {
        fs::create_directories(docs);
        fs::create_directories(res);
        // `plain` blocks a folder chain. The two JSON files exist under one base each, so a lookup
        // in the wrong base gives the wrong answer.
        std::ofstream(docs / "plain") << "x";
        std::ofstream(res / "in-resources.json") << "{}";
        std::ofstream(docs / "in-documents.json") << "{}";
    }
};

} // namespace

TEST_F(Folders, ChainsAreCreatedPieceByPiece)
{
    struct Case {
        const char* name;
        std::string path;
        bool ok;
        std::string mustExist;
    };
    // Empty pieces between slashes are skipped, so "//velmora//v1.0///b/" becomes velmora, v1.0,
    // b. The cases share one folder and run in order: AlreadyThere relies on the chains made
    // before it. An empty mustExist skips the folder check.
    const Case cases[] = {
        {"NestedChain", "velmora/v1.0/pizza-shops/A1", true, "velmora/v1.0/pizza-shops/A1"},
        {"EmptyPiecesDropped", "//velmora//v1.0///b/", true, "velmora/v1.0/b"},
        {"AlreadyThere", "velmora/v1.0", true, "velmora/v1.0"},
        {"EmptyPathIsTheDirectoryItself", "", true, ""},
        {"APlainFileInTheWay", "plain/below", false, ""},
        {"ParentPiece", "velmora/../../escaped", false, ""},
        {"LeadingParent", "../escaped", false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(files.DocPathVerifyAndCreate(c.path), c.ok);
        if (!c.mustExist.empty()) {
            EXPECT_TRUE(fs::is_directory(docs / c.mustExist));
        }
    }
    // Both parent cases would land beside docs: velmora/../../escaped climbs two levels from
    // docs/velmora. A false result isn't enough; nothing may have been created on the way.
    EXPECT_FALSE(fs::exists(docs.parent_path() / "escaped"));
    EXPECT_FALSE(fs::exists(docs.parent_path().parent_path() / "escaped"));
}

TEST_F(Folders, FileExistLooksInTheResourcesUnlessToldOtherwise)
{
    EXPECT_TRUE(files.FileExist("in-resources.json"));
    EXPECT_FALSE(files.FileExist("in-documents.json"));
    EXPECT_TRUE(files.FileExist("in-documents.json", FileHelper::Base::Documents));
    EXPECT_FALSE(files.FileExist("missing.json", FileHelper::Base::Documents));
    files.DocPathVerifyAndCreate("a/folder");
    EXPECT_FALSE(files.FileExist("a/folder", FileHelper::Base::Documents)) << "a folder is no file";
}

TEST(FileHelper, PathsThatWouldLeaveTheDocumentsDirectory)
{
    // Two dots count only as a whole piece, so "a..b/c.." passes, while "a/../b" is refused even
    // though it would resolve to b inside the directory. A leading slash or backslash is refused
    // as well.
    const std::pair<const char*, bool> cases[] = {
        {"velmora/v1.0/a.json", true},
        {"a..b/c..", true},
        {"./a", true},
        {"..", false},
        {"a/../b", false},
        {"a/..", false},
        {"/etc/passwd", false},
        {"\\server\\x", false},
        {"", true},
    };
    // The directory needn't exist, because these checks work on the path text alone.
    const FileHelper files("/docs");
    for (const auto& [path, inside] : cases) {
        SCOPED_TRACE(path);
        EXPECT_EQ(FileHelper::staysInside(path), inside);
        EXPECT_EQ(files.documentsPath(path).has_value(), inside);
    }
    EXPECT_EQ(files.documentsPath("velmora/a.json"), fs::path("/docs/velmora/a.json"));
}
