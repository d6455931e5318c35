// SPDX-License-Identifier: MIT
#include "httpserver/FormData.h"

#include <gtest/gtest.h>

namespace velmora::http {
namespace {

// Runs a table of form bodies through FormData::decode and compares the fields one by one, in
// order and with repeated names kept. A row holding nullopt expects a refusal, while an empty
// Fields expects success with nothing in it. A separate test covers how hasMediaType compares a
// header value with a type.
struct FormCase {
    const char* name;
    const char* body;
    std::optional<std::vector<FormData::Field>> fields;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in FormCase's namespace.
void PrintTo(const FormCase& row, std::ostream* os)
{
    *os << row.name;
}

class FormDecoding : public ::testing::TestWithParam<FormCase> {};

TEST_P(FormDecoding, GivesTheFieldsOrRefuses)
{
    const auto form = FormData::decode(GetParam().body);
    // Must stop the test on a mismatch: the row's fields are dereferenced below whenever decoding
    // succeeded.
    ASSERT_EQ(form.has_value(), GetParam().fields.has_value());
    if (form) {
        EXPECT_EQ(form->fields(), *GetParam().fields);
    }
}

using Fields = std::vector<FormData::Field>;

// Pairs are split before escapes are undone: in "caf%C3%A9%2B%26" the %26 becomes a literal &
// inside the value, and %2B stays a plus instead of turning into a space.
INSTANTIATE_TEST_SUITE_P(
    FormData, FormDecoding,
    ::testing::Values(FormCase{"Plain", "keycode=roma", Fields{{"keycode", "roma"}}},
                      FormCase{"PlusIsSpace", "keycode=la+roma", Fields{{"keycode", "la roma"}}},
                      FormCase{"EscapedBytes", "keycode=caf%C3%A9%2B%26",
                               Fields{{"keycode", "caf\xC3\xA9+&"}}},
                      FormCase{"EscapedName", "key%63ode=x", Fields{{"keycode", "x"}}},
                      FormCase{"SeveralInOrder", "b=2&a=1&b=3", Fields{{"b", "2"}, {"a", "1"}, {"b", "3"}}},
                      FormCase{"EmptyValueAndNoValue", "a=&b", Fields{{"a", ""}, {"b", ""}}},
                      FormCase{"EmptyPairsSkipped", "&&a=1&", Fields{{"a", "1"}}},
                      FormCase{"EqualsInValue", "a=b=c", Fields{{"a", "b=c"}}},
                      FormCase{"EmptyBody", "", Fields{}}, FormCase{"BadHexDigit", "a=%G1", std::nullopt},
                      FormCase{"EscapeCutShort", "a=%4", std::nullopt},
                      FormCase{"PercentAtEnd", "a=%", std::nullopt}),
    [](const auto& row) { return std::string(row.param.name); });

TEST(FormData, MediaTypeIgnoresParametersAndCase)
{
    EXPECT_TRUE(hasMediaType("application/x-www-form-urlencoded", "application/x-www-form-urlencoded"));
    EXPECT_TRUE(hasMediaType("Application/JSON; charset=utf-8", "application/json"));
    EXPECT_TRUE(hasMediaType(" application/json ;charset=utf-8", "application/json"));
    // The whole type must match, not just its start.
    EXPECT_FALSE(hasMediaType("application/jsonp", "application/json"));
    EXPECT_FALSE(hasMediaType("", "application/json"));
}

} // namespace
} // namespace velmora::http
