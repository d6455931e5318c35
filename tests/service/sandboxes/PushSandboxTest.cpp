// SPDX-License-Identifier: MIT
#include "tests/service/sandboxes/SandboxFixture.h"

#include <regex>

namespace velmora::test {
namespace {

using Json = nlohmann::ordered_json;

// Starts the push sandbox for one application id, sends it notifications over HTTP and checks both
// the answers and the recorded requests. orderMessage() builds an accepted message, messageWith()
// alters one field of it, and send() posts the text with a Basic authorization header. Two further
// tests run the tools with --help, without a server, and look at the printed text.
const std::string Key = "dmVsbW9yYS1wdXNoLXNhbmRib3gtbG9jYWwta2V5LW9ubHkh";
const std::string AppId = "5eb5a37e-b458-11e3-ac11-000c2940e62c";
const std::string JsonType = "application/json; charset=utf-8";

// The braces decide the JSON type: a list of pairs that start with a string becomes an object,
// while {"42Shop"} becomes an array of one string. Dropping a pair of braces around data or
// contents would change what is sent.
Json orderMessage()
{
    return {{"app_id", AppId},
            {"included_segments", {"42Shop"}},
            {"data", {{"foo", "cust"}}},
            {"contents", {{"en", "Une nouvelle commande"}}}};
}

class PushSandbox : public SandboxFixture {
protected:
    void SetUp() override { start("velmora-push-sandbox", {"--app-id", AppId}); }

    Answer send(const std::string& body, const std::string& authorization = "Basic " + Key,
                const std::string& type = JsonType)
    {
        return post("/api/v1/notifications", {{"Authorization", authorization}}, body, type);
    }
};

TEST(PushSandboxTool, NeitherItsHelpNorItsCommandLineCarriesTheKey)
{
    const ToolRun help = runTool(builtTool("service/sandboxes/velmora-push-sandbox"), {"--help"});
    EXPECT_EQ(help.exitCode, 0) << help.err;
    // The help has to name VELMORA_PUSH_REST_KEY, while the key's value and a --rest-key option
    // must both be absent from it.
    EXPECT_NE(help.out.find("VELMORA_PUSH_REST_KEY"), std::string::npos) << help.out;
    EXPECT_EQ(help.out.find(Key), std::string::npos) << help.out;
    EXPECT_EQ(help.out.find("--rest-key"), std::string::npos) << help.out;
}

// This suite name is also used by a test of the payment sandbox. GoogleTest wants one fixture
// class per suite name within a program, so both must stay plain TEST.
TEST(PaymentSandboxTool, ItsHelpNamesNoSecretKey)
{
    const ToolRun help = runTool(builtTool("service/sandboxes/velmora-payment-sandbox"), {"--help"});
    EXPECT_EQ(help.exitCode, 0) << help.err;
    EXPECT_NE(help.out.find("VELMORA_PAYMENT_SECRET_KEY"), std::string::npos) << help.out;
    EXPECT_EQ(help.out.find("sk_sandbox_velmora_local"), std::string::npos) << help.out;
    EXPECT_EQ(help.out.find("--secret-key"), std::string::npos) << help.out;
}

TEST_F(PushSandbox, AcceptsAndRecordsANotification)
{
    const Answer answer = send(orderMessage().dump());
    ASSERT_EQ(answer.status, 200) << answer.body.dump();
    // The pattern is that of a version 4 UUID: the third group starts with 4 and the fourth with
    // 8, 9, a or b. regex_match has to cover the whole id, so no anchors are needed.
    EXPECT_TRUE(
        std::regex_match(answer.body["id"].get<std::string>(),
                         std::regex("[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}")));
    EXPECT_EQ(answer.body["recipients"], 0);

    const auto entries = recorded();
    ASSERT_EQ(entries.size(), 1u);
    // ordered_json compares members in sequence, so this also checks that the record keeps the
    // order of the keys.
    EXPECT_EQ(entries[0]["body"], orderMessage());
    EXPECT_EQ(entries[0]["content_type"], JsonType);
    // The record says whether the key was right instead of repeating the header, which the search
    // for the key confirms.
    EXPECT_EQ(entries[0]["authorized"], true);
    EXPECT_EQ(recordText().find(Key), std::string::npos);
}

struct RefusedMessage {
    const char* name;
    std::string body;
    int status;
    std::string authorization = "Basic " + Key;
    std::string contentType = JsonType;
};

void PrintTo(const RefusedMessage& row, std::ostream* os)
{
    *os << row.name;
}

class RefusedMessages : public PushSandbox, public ::testing::WithParamInterface<RefusedMessage> {};

TEST_P(RefusedMessages, AreAnsweredWithErrorsAndRecorded)
{
    const RefusedMessage& c = GetParam();
    const Answer answer = send(c.body, c.authorization, c.contentType);
    EXPECT_EQ(answer.status, c.status);
    // Stops here if there is no error list, before the record is looked at.
    ASSERT_TRUE(answer.body["errors"].is_array());
    EXPECT_FALSE(answer.body.contains("id"));
    const auto entries = recorded();
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0]["status"], c.status);
}

// A null value removes the field, so this helper cannot send an explicit JSON null. Another value
// replaces the old one in place: an empty array for included_segments leaves the field present but
// empty.
std::string messageWith(const char* field, const Json& value)
{
    Json message = orderMessage();
    if (value.is_null())
        message.erase(field);
    else
        message[field] = value;
    return message.dump();
}

// WrongKey and KeyWithoutBasic carry a good message, so their 401 comes from the header alone.
// NotJson is cut off after the first name, which makes it unparseable.
INSTANTIATE_TEST_SUITE_P(
    PushSandbox, RefusedMessages,
    ::testing::Values(
        RefusedMessage{"WrongKey", orderMessage().dump(), 401, "Basic c29tZXRoaW5nIGVsc2U="},
        RefusedMessage{"KeyWithoutBasic", orderMessage().dump(), 401, Key},
        RefusedMessage{"FormBody", orderMessage().dump(), 400, "Basic " + Key,
                       "application/x-www-form-urlencoded"},
        RefusedMessage{"NotJson", "{\"app_id\":", 400},
        RefusedMessage{"NoAppId", messageWith("app_id", nullptr), 400},
        RefusedMessage{"UnknownAppId", messageWith("app_id", "00000000-0000-4000-8000-000000000000"), 400},
        RefusedMessage{"NoSegment", messageWith("included_segments", Json::array()), 400},
        RefusedMessage{"SegmentNotText", messageWith("included_segments", Json::array({42})), 400},
        RefusedMessage{"ContentsWithoutEnglish", messageWith("contents", {{"fr", "Bonjour"}}), 400},
        RefusedMessage{"DataNotObject", messageWith("data", "cust"), 400}),
    [](const auto& row) { return std::string(row.param.name); });

} // namespace
} // namespace velmora::test
