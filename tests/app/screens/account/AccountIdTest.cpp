// SPDX-License-Identifier: MIT
#include "app/screens/account/AccountId.h"

#include <gtest/gtest.h>

namespace velmora::app {
namespace {

// Checks how an account id is formed from a name and a postal code: the name in lower case, with
// unsuitable characters replaced by underscores, then the first two characters of the code.
struct AccountIdCase {
    const char* what;
    const char* name;
    const char* postalCode;
    std::optional<std::string> id;
};

class AccountIdTest : public ::testing::TestWithParam<AccountIdCase> {};

TEST_P(AccountIdTest, FormsASafeIdOrNone)
{
    const AccountIdCase& c = GetParam();
    EXPECT_EQ(formAccountId(c.name, c.postalCode), c.id);
}

// "../a/b" gives "___a_b", one underscore for each dot or slash. Characters count, not UTF-8
// bytes: "é1x" is cut to "é1" and adds "_1", and the two-byte "ø" becomes a single underscore. A
// missing postal code adds 0, but a missing name gives no id.
INSTANTIATE_TEST_SUITE_P(
    Names, AccountIdTest,
    ::testing::Values(AccountIdCase{"NameAndTwoDigits", "Dupont", "75011", "dupont75"},
                      AccountIdCase{"BlankBecomesAnUnderscore", "Zu Vava", "29200", "zu_vava29"},
                      AccountIdCase{"NoPostalCodeGivesZero", "Zu Vava", "", "zu_vava0"},
                      AccountIdCase{"AccentsAreRemoved", "Éloïse", "13", "eloise13"},
                      AccountIdCase{"EmptyNameOffersNoId", "", "75011", std::nullopt},
                      AccountIdCase{"SlashesAndDotsStayInTheFolder", "../a/b", "75", "___a_b75"},
                      AccountIdCase{"TwoCharactersNotTwoBytesOfThePostalCode", "Li", "é1x", "li_1"},
                      AccountIdCase{"LettersOutsideTheTableBecomeOneUnderscoreEach", "Søren", "1", "s_ren1"},
                      AccountIdCase{"HyphensAndUnderscoresStay", "Le-Dive_B", "AB9", "le-dive_bab"}),
    [](const ::testing::TestParamInfo<AccountIdCase>& row) { return std::string(row.param.what); });

} // namespace
} // namespace velmora::app
