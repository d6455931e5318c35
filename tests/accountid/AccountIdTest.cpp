// SPDX-License-Identifier: MIT
#include "accountid/AccountId.h"

#include "tests/accountid/AccountIdNames.h"

#include <gtest/gtest.h>

#include <string>

namespace velmora::test {
namespace {

using accountid::formAccountId;
using accountid::problemWithAccountId;

// Holds the id rule and the id check to the shared rows of names, then to edge cases written out
// here. A row passes through two parameterized tests: the first compares the formed id with the
// row's, the second hands a formed id back to the check, which answers "" for an id it accepts and
// the problem's text otherwise. The plain tests after them cover the length cut and the check's
// refusals.
class AccountIdRule : public ::testing::TestWithParam<AccountIdName> {};

TEST_P(AccountIdRule, FormsTheIdOrNone)
{
    const AccountIdName& c = GetParam();
    // An empty id in the row means that no id may be formed, so it becomes nullopt; an optional
    // holding "" would not compare equal to it.
    const std::optional<std::string> expected = *c.id ? std::optional<std::string>(c.id) : std::nullopt;
    EXPECT_EQ(formAccountId(c.name, c.postalCode), expected);
}

// The service adds "-2", "-3", ... to an id other devices hold; what it hands out must pass its own
// check when the device sends it back.
TEST_P(AccountIdRule, FormedIdPassesTheServiceCheckEvenSuffixed)
{
    const AccountIdName& c = GetParam();
    if (const auto id = formAccountId(c.name, c.postalCode)) {
        EXPECT_EQ(problemWithAccountId(*id), "");
        // The suffix takes 8 bytes. The longest id of the rows has 56, so with it the id reaches
        // exactly the 64 the check still accepts.
        EXPECT_EQ(problemWithAccountId(*id + "-9999999"), "");
    }
}

// Names each test after its row's `what`, which therefore must be unique and made of characters
// GoogleTest allows in a test name.
INSTANTIATE_TEST_SUITE_P(Names, AccountIdRule, ::testing::ValuesIn(AccountIdNames),
                         [](const auto& row) { return std::string(row.param.what); });

TEST(AccountIdRule, LongNameIsCutOnItsPlainLetters)
{
    std::string name;
    std::string expected;
    for (int i = 0; i < 100; ++i)
        name += "Œ";
    // A hundred ligatures fold to 200 letters, of which 54 are kept: 27 pairs, and with the two
    // digits 56 bytes.
    for (int i = 0; i < 27; ++i)
        expected += "oe";
    EXPECT_EQ(formAccountId(name, "75"), expected + "75");
    // The leading "x" shifts the pairs by one: 1 + 53 letters make the 54, and 53 is 26 pairs and
    // a lone "o".
    EXPECT_EQ(formAccountId("x" + name, "75"), "x" + expected.substr(0, 53) + "75") << "a pair cut in half";
}

TEST(AccountIdCheck, RefusesWhatCouldLeaveAFolderOrBreakAName)
{
    // The NUL case gives its length, 3, because a string made from the bare literal would end at
    // the NUL and hold only "a".
    const std::pair<std::string, std::string> cases[] = {
        {"dupont75-2", ""},
        {"#empty#", ""},
        {"", ""},
        {std::string(accountid::MaxLength, 'a'), ""},
        {std::string(accountid::MaxLength + 1, 'a'), "must not be longer than 64 bytes"},
        {"a/b", "must not hold \"/\""},
        {"/", "must not hold \"/\""},
        {"..", "must not hold \"..\""},
        {"a..b", "must not hold \"..\""},
        {"a.b", ""},
        {std::string("a\0b", 3), "must not hold control characters"},
        {"a\nb", "must not hold control characters"},
        {"a\x7F", "must not hold control characters"},
    };
    for (const auto& [id, problem] : cases)
        EXPECT_EQ(problemWithAccountId(id), problem) << id;
}

} // namespace
} // namespace velmora::test
