// SPDX-License-Identifier: MIT
#include "app/content/sync/VerifyKeyCodeAnswer.h"

#include <gtest/gtest.h>

namespace velmora::app {
namespace {

using Kind = VerifyKeyCodeAnswer::Kind;

// Runs raw reply bodies through decode and checks which of three outcomes results: a found shop,
// an unknown code or a failure. Each row gives a body with the kind and shop id it must produce,
// and one parameterised test compares both fields for every row. A separate test covers the other
// direction, the request that carries the key code to the server.
struct AnswerCase {
    const char* name;
    const char* body;
    Kind kind;
    // Compared for failures too, so an answer that is not Found must leave its id empty.
    const char* shopId;
};

class VerifyAnswer : public ::testing::TestWithParam<AnswerCase> {};

TEST_P(VerifyAnswer, Decodes)
{
    const VerifyKeyCodeAnswer answer = VerifyKeyCodeAnswer::decode(GetParam().body);
    EXPECT_EQ(answer.kind, GetParam().kind);
    EXPECT_EQ(answer.shopId, GetParam().shopId);
}

// A numeric id 7 comes out as the text "7", but the code gets no such leniency: "200" in quotes is
// a failure. Code 500 fails even with a usable result beside it. The last argument turns each
// row's name into part of the test name, so names must be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(
    Bodies, VerifyAnswer,
    ::testing::Values(
        AnswerCase{"foundWithNumericId", R"({"code":200,"result":{"id":7,"label":"A"}})", Kind::Found, "7"},
        AnswerCase{"foundWithTextId", R"({"code":200,"result":{"id":"1001"}})", Kind::Found, "1001"},
        AnswerCase{"unknownCode", R"({"code":404})", Kind::Unknown, ""},
        AnswerCase{"otherCode", R"({"code":500,"result":{"id":7}})", Kind::Failure, ""},
        AnswerCase{"codeAsText", R"({"code":"200","result":{"id":7}})", Kind::Failure, ""},
        AnswerCase{"notJson", "<html>Bad gateway</html>", Kind::Failure, ""},
        AnswerCase{"emptyBody", "", Kind::Failure, ""}, AnswerCase{"notAnObject", "[200]", Kind::Failure, ""},
        AnswerCase{"resultWithoutId", R"({"code":200,"result":{"label":"A"}})", Kind::Failure, ""},
        AnswerCase{"resultNotAnObject", R"({"code":200,"result":"7"})", Kind::Failure, ""},
        AnswerCase{"emptyId", R"({"code":200,"result":{"id":""}})", Kind::Failure, ""}),
    [](const auto& row) { return std::string(row.param.name); });

TEST(VerifyRequest, PostsTheCodeFormEncoded)
{
    // The space becomes %20 rather than a plus, & and = are escaped so that they cannot split the
    // field, and é becomes its two UTF-8 bytes, C3 A9.
    const engine::HttpRequest request = VerifyKeyCodeAnswer::request("http://ws.example/", "a b&c=é", 15000);
    EXPECT_EQ(request.method, "POST");
    EXPECT_EQ(request.url, "http://ws.example/VerifyKeyCode");
    EXPECT_EQ(request.body, "keycode=a%20b%26c%3D%C3%A9");
    // Asserted, because the next line reads the first element.
    ASSERT_EQ(request.headers.size(), 1u);
    EXPECT_EQ(request.headers[0].second, "application/x-www-form-urlencoded");
    EXPECT_EQ(request.timeoutMs, 15000);
}

} // namespace
} // namespace velmora::app
