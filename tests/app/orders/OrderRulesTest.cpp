// SPDX-License-Identifier: MIT
#include "app/orders/account/MailCheck.h"
#include "app/orders/exchange/AnswerName.h"

#include <gtest/gtest.h>

namespace velmora::app {
namespace {

struct AnswerCase {
    const char* name;
    const char* answer;
    const char* accountId;
    bool isFor;
};

class AnswerNameTest : public ::testing::TestWithParam<AnswerCase> {};

TEST_P(AnswerNameTest, TheAccountIdMustStandAsAWholeToken)
{
    EXPECT_EQ(isAnswerFor(GetParam().answer, GetParam().accountId), GetParam().isFor);
}

INSTANTIATE_TEST_SUITE_P(
    Names, AnswerNameTest,
    ::testing::Values(AnswerCase{"ConsoleName", "dupont75_102_202437_95.json", "dupont75", true},
                      AnswerCase{"IdBeforeTheExtension", "reply_dupont75.json", "dupont75", true},
                      AnswerCase{"LongerIdSharingThePrefix", "dupont75_102_202437_95.json", "dupont7", false},
                      AnswerCase{"IdInsideAnotherToken", "xdupont75_102_1_1.json", "dupont75", false},
                      AnswerCase{"SuffixedIdOfAnotherDevice", "dupont75-2_102_1_1.json", "dupont75", false},
                      AnswerCase{"SuffixedIdItself", "dupont75-2_102_1_1.json", "dupont75-2", true},
                      AnswerCase{"DotIsPlainText", "ab_102_1_1.json", "a.", false},
                      AnswerCase{"DotInTheId", "j.doe_102_1_1.json", "j.doe", true},
                      AnswerCase{"LaterOccurrenceCounts", "dupont75x_dupont75_1.json", "dupont75", true},
                      AnswerCase{"EmptyIdMatchesNothing", "_102_1_1.json", "", false}),
    [](const ::testing::TestParamInfo<AnswerCase>& row) { return std::string(row.param.name); });

struct MailCase {
    const char* name;
    const char* mail;
    bool accepted;
};

class MailRuleTest : public ::testing::TestWithParam<MailCase> {};

TEST_P(MailRuleTest, FollowsTheAccountsRule)
{
    EXPECT_EQ(isAcceptedMail(GetParam().mail), GetParam().accepted);
}

INSTANTIATE_TEST_SUITE_P(Mails, MailRuleTest,
                         ::testing::Values(MailCase{"Plain", "jeanne@example.org", true},
                                           MailCase{"FourAfterTheLastDot", "a+b%c@mail.example.info", true},
                                           MailCase{"DigitsAfterTheDot", "a@b.c12", true},
                                           MailCase{"OneAfterTheLastDot", "a@b.c", false},
                                           MailCase{"NoAt", "jeanne.example.org", false},
                                           MailCase{"TextAroundIt", "  mail: jeanne@example.org!", true},
                                           MailCase{"NothingBeforeTheAt", "@example.org", false},
                                           MailCase{"Empty", "", false}),
                         [](const ::testing::TestParamInfo<MailCase>& row) {
                             return std::string(row.param.name);
                         });

} // namespace
} // namespace velmora::app
