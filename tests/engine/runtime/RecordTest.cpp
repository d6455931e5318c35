// SPDX-License-Identifier: MIT
#include "engine/runtime/Record.h"

#include <gtest/gtest.h>

using velmora::engine::Record;

// Builds small records and checks that field order survives replacement and that typed reads use a
// fallback.
TEST(Record, KeepsOrderAndReplacesInPlace)
{
    Record r{{"b", 1}, {"a", std::string("x")}};
    r.set("b", 2.5);
    ASSERT_EQ(r.names(), (std::vector<std::string>{"b", "a"}));
    EXPECT_DOUBLE_EQ(r.number("b"), 2.5);
    EXPECT_EQ(r.text("a"), "x");
}

TEST(Record, TypedReadsFallBackOnMissingOrOtherType)
{
    int calls = 0;
    Record r{
        {"n", 3}, {"flag", true}, {"cb", velmora::engine::RecordCallback([&](const Record&) { ++calls; })}};
    // The integer 3 reads back as a number, but it is converted neither to text nor to a flag
    // below.
    EXPECT_DOUBLE_EQ(r.number("n"), 3);
    EXPECT_DOUBLE_EQ(r.number("missing", -1), -1);
    EXPECT_EQ(r.text("n", "none"), "none");
    EXPECT_TRUE(r.flag("flag"));
    EXPECT_FALSE(r.flag("n"));
    // Guards the dereference on the next line, since get answers with a pointer.
    ASSERT_NE(r.get<velmora::engine::RecordCallback>("cb"), nullptr);
    (*r.get<velmora::engine::RecordCallback>("cb"))(Record{});
    EXPECT_EQ(calls, 1);
}
