// SPDX-License-Identifier: MIT
#include "app/orders/account/MailCheck.h"
#include "app/orders/exchange/AnswerName.h"
#include "app/orders/exchange/ShopAnswer.h"

#include <gtest/gtest.h>

namespace velmora::app {
namespace {

// Drives three rules from tables of cases: whether an answer file's name belongs to an account id,
// what is read out of an answer's JSON, and which mails are accepted. A table consists of a row
// struct, an empty parameterized fixture, one test body that runs once per row, and an
// instantiation whose last argument turns the row's name into the test's name. Adding a case
// therefore means adding a row, whose name must be unique in its table and hold only letters,
// digits and underscores. The rows share no state and need no peers.
struct AnswerCase {
    const char* name;
    const char* answer;
    const char* accountId;
    bool isFor;
};

class AnswerNameTest : public ::testing::TestWithParam<AnswerCase> {};

TEST_P(AnswerNameTest, TheNameMustBeginWithTheAccountIdAndACode)
{
    EXPECT_EQ(isAnswerFor(GetParam().answer, GetParam().accountId), GetParam().isFor);
}

// A match needs the id at the very start, an underscore, a code and another underscore.
// "dupont75_102_202437_95.json" fits "dupont75", but for "dupont7" the next character is "5", not
// a separator. Ids may themselves contain "-" or ".", so "dupont75-2" is a different account from
// "dupont75", and "a." must not match "ab" the way a regular expression would.
INSTANTIATE_TEST_SUITE_P(
    Names, AnswerNameTest,
    ::testing::Values(
        AnswerCase{"ConsoleName", "dupont75_102_202437_95.json", "dupont75", true},
        AnswerCase{"SecondAnswerOfASecond", "dupont75_113_20240307_181501-2.json", "dupont75", true},
        AnswerCase{"IdBeforeTheExtension", "reply_dupont75.json", "dupont75", false},
        AnswerCase{"LongerIdSharingThePrefix", "dupont75_102_202437_95.json", "dupont7", false},
        AnswerCase{"IdInsideAnotherToken", "xdupont75_102_1_1.json", "dupont75", false},
        AnswerCase{"IdAfterAnotherAccountsFirstToken", "le_gall29_102_1_1.json", "gall29", false},
        AnswerCase{"IdThatIsAnotherAnswersCode", "dupont69_111_202437_95.json", "111", false},
        AnswerCase{"ShortIdThatIsAPrefixOfAnotherId", "dupont69_111_202437_95.json", "1", false},
        AnswerCase{"SuffixedIdOfAnotherDevice", "dupont75-2_102_1_1.json", "dupont75", false},
        AnswerCase{"SuffixedIdItself", "dupont75-2_102_1_1.json", "dupont75-2", true},
        AnswerCase{"DotIsPlainText", "ab_102_1_1.json", "a.", false},
        AnswerCase{"DotInTheId", "j.doe_102_1_1.json", "j.doe", true},
        AnswerCase{"NoCodeAfterTheId", "dupont75__1.json", "dupont75", false},
        AnswerCase{"CodeNotFollowedByASeparator", "dupont75_102.json", "dupont75", false},
        AnswerCase{"LaterOccurrenceDoesNotCount", "dupont75x_dupont75_102_1.json", "dupont75", false},
        AnswerCase{"EmptyIdMatchesNothing", "_102_1_1.json", "", false}),
    [](const ::testing::TestParamInfo<AnswerCase>& row) { return std::string(row.param.name); });

// A row without a code expects a refusal; the test returns before it compares the period and the
// order id, so those stay nullptr in such rows.
struct ShopAnswerCase {
    const char* name;
    const char* file;
    std::optional<int> code; ///< none: the answer cannot be acted on
    const char* hourPeriod;  ///< the period taken; nullptr for none
    const char* orderId;     ///< the order id taken; nullptr for none
};

class ShopAnswerTest : public ::testing::TestWithParam<ShopAnswerCase> {};

TEST_P(ShopAnswerTest, ReadsTheCodeThePeriodAndTheOrder)
{
    const ShopAnswerCase& row = GetParam();
    std::string problem;
    // The parse throws on malformed JSON, so a row's text has to be well formed. The refusals
    // tested here concern types and ranges, not syntax.
    const std::optional<ShopAnswer> answer = shopAnswerOf(nlohmann::ordered_json::parse(row.file), &problem);
    // Must be fatal: past this line the answer and the row's code are both present or both absent,
    // which is what allows *row.code to be read below.
    ASSERT_EQ(answer.has_value(), row.code.has_value());
    if (!answer) {
        EXPECT_FALSE(problem.empty()) << "a refused answer says why";
        return;
    }
    EXPECT_EQ(answer->code, *row.code);
    // Maps nullptr to an empty optional, since building a std::string from a null pointer is
    // undefined. A field that was not taken thus stays distinct from an empty text.
    const auto expected = [](const char* text) {
        return text ? std::optional<std::string>(text) : std::nullopt;
    };
    EXPECT_EQ(answer->hourPeriod, expected(row.hourPeriod));
    EXPECT_EQ(answer->orderId, expected(row.orderId));
}

// Absent or non-object "data" leaves the code usable, while a period or order id of the wrong type
// refuses the whole answer. The range rows catch narrowing: -4294967194 is 102 - 2^32 and would
// also wrap to 102, and 18446744073709551615 is 2^64 - 1, which becomes -1 as a signed 64-bit
// value, a code that the NegativeCode row accepts.
INSTANTIATE_TEST_SUITE_P(
    Files, ShopAnswerTest,
    ::testing::Values(
        ShopAnswerCase{
            "PeriodAndOrderId",
            R"({"event_type": 102, "data": {"hour_period": "19:30 - 19:45", "order_id": "a_101"}})", 102,
            "19:30 - 19:45", "a_101"},
        ShopAnswerCase{"SingleTimeProposed", R"({"event_type": 111, "data": {"hour_period": "9:05"}})", 111,
                       "9:05", nullptr},
        ShopAnswerCase{"OrderIdWithoutAPeriod", R"({"event_type": 103, "data": {"order_id": "a_101"}})", 103,
                       nullptr, "a_101"},
        ShopAnswerCase{"DataNotAnObject", R"({"event_type": 113, "data": [1]})", 113, nullptr, nullptr},
        ShopAnswerCase{"NegativeCode", R"({"event_type": -1})", -1, nullptr, nullptr},
        ShopAnswerCase{"NoCode", R"({"data": {"hour_period": "19:30 - 19:45"}})", std::nullopt, nullptr,
                       nullptr},
        ShopAnswerCase{"CodeAsText", R"({"event_type": "102"})", std::nullopt, nullptr, nullptr},
        ShopAnswerCase{"CodeWithAFraction", R"({"event_type": 102.5})", std::nullopt, nullptr, nullptr},
        ShopAnswerCase{"NotAnObject", R"([102])", std::nullopt, nullptr, nullptr},
        // 2^32 + 102 would wrap round to 102, an accepted order.
        ShopAnswerCase{"CodeBeyondAnInt", R"({"event_type": 4294967398})", std::nullopt, nullptr, nullptr},
        ShopAnswerCase{"NegativeCodeBeyondAnInt", R"({"event_type": -4294967194})", std::nullopt, nullptr,
                       nullptr},
        ShopAnswerCase{"CodeBeyondSigned64", R"({"event_type": 18446744073709551615})", std::nullopt, nullptr,
                       nullptr},
        ShopAnswerCase{"PeriodAsAnObject", R"({"event_type": 111, "data": {"hour_period": {"a": 1}}})",
                       std::nullopt, nullptr, nullptr},
        ShopAnswerCase{"PeriodAsANumber", R"({"event_type": 111, "data": {"hour_period": 1930}})",
                       std::nullopt, nullptr, nullptr},
        ShopAnswerCase{"PeriodWithForeignText",
                       R"({"event_type": 111, "data": {"hour_period": "19:30\n102 accepted"}})", std::nullopt,
                       nullptr, nullptr},
        ShopAnswerCase{"PeriodPastMidnight", R"({"event_type": 111, "data": {"hour_period": "24:10"}})",
                       std::nullopt, nullptr, nullptr},
        ShopAnswerCase{"OrderIdAsAnObject", R"({"event_type": 102, "data": {"order_id": {"id": 1}}})",
                       std::nullopt, nullptr, nullptr}),
    [](const ::testing::TestParamInfo<ShopAnswerCase>& row) { return std::string(row.param.name); });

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
