// SPDX-License-Identifier: MIT
// Which names are an account's: ids may hold "_" and begin with one another, so a name is the
// account's only when all of it has the shape its own names have.
#include "service/storage/StorageRules.h"

#include <gtest/gtest.h>

namespace velmora::service {
namespace {

TEST(StorageRules, ANameIsTheAccountsOnlyWhenItsWholeShapeFits)
{
    struct Case {
        const char* what;
        const char* name;
        const char* accountId;
        bool own;
    };
    const Case cases[] = {
        {"a message", "dupont75_101_202437_1830.json", "dupont75", true},
        {"an answer", "dupont75_102_20240307_180000.json", "dupont75", true},
        {"a second answer within a second", "dupont75_113_20240307_180000-2.json", "dupont75", true},
        {"an id with an underscore", "zu_vava0_101_202437_1830.json", "zu_vava0", true},
        {"a message of an id in capitals, written in lower case", "dupont75_101_202437_1830.json", "Dupont75",
         true},
        {"another account's", "martin69_101_202437_1830.json", "dupont75", false},
        {"an id that begins with the account's", "a0_12_102_20240307_180000.json", "a0", false},
        {"the account's own name, seen by an id it begins", "a0_111_20240307_180000.json", "a0_111", false},
        {"an id ending in the separator", "a0__102_20240307_180000.json", "a0", false},
        {"no time", "dupont75_101_202437.json", "dupont75", false},
        {"another extension", "dupont75_101_202437_1830.json.exe", "dupont75", false},
        {"letters where digits go", "dupont75_10x_202437_1830.json", "dupont75", false},
        {"an empty id", "_101_202437_1830.json", "", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(isOwnFileName(c.name, c.accountId), c.own);
    }
}

TEST(StorageRules, AnEventFolderMayBeNestedButNeverClimbs)
{
    EXPECT_TRUE(isKeyPath("roma-42/events"));
    EXPECT_TRUE(isKeyPath("events"));
    for (const char* bad : {"", "a//b", "/a", "a/", "a/../b", "a/\n"})
        EXPECT_FALSE(isKeyPath(bad)) << bad;
}

} // namespace
} // namespace velmora::service
