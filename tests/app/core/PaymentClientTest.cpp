// SPDX-License-Identifier: MIT
// The payment client against the built payment sandbox, and its reading of the service's answers.
#include "app/core/HttpPaymentClient.h"
#include "engine/net/HttpClient.h"
#include "engine/runtime/Runtime.h"
#include "tests/support/EventWait.h"
#include "tests/support/ToolProcess.h"

#include <QTcpServer>
#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <optional>
#include <sstream>

namespace velmora::app {
namespace {

// Drives HttpPaymentClient against a real sandbox process and checks its pure parts without one.
// For the fixture's tests, SetUp() starts a sandbox that writes its requests to a record file;
// tokenFor() then sends a card and advances the runtime until the callback has answered, and the
// record can be read back. The last two tests call the static request builder and answer reader
// directly, so they need neither a process nor a runtime.
constexpr const char* Key = "pk_sandbox_velmora_local";
// The check digit of this number is right, so the refusal comes from the sandbox's "--decline"
// option and not from a mistyped number.
constexpr const char* Declined = "4000000000000002";

class PaymentClientTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Each test gets its own process, port and record file, so the first line of a record
        // belongs to that test's first request.
        m_sandbox.emplace(test::builtTool("service/sandboxes/velmora-payment-sandbox"),
                          std::vector<std::string>{"--record", recordPath(), "--decline", Declined});
        // A fatal failure in SetUp() makes the framework skip the test body, so no test asks a
        // sandbox that is not ready for its port.
        ASSERT_TRUE(m_sandbox->isReady()) << m_sandbox->errors();
    }

    std::string host() const { return "http://127.0.0.1:" + std::to_string(m_sandbox->port()) + "/"; }
    std::string recordPath() const { return (m_dir.path() + "/requests.jsonl").toStdString(); }
    std::string recordText() const
    {
        std::ifstream file(recordPath());
        std::ostringstream text;
        text << file.rdbuf();
        return text.str();
    }

    CardTokenResult tokenFor(const CardFields& card, const std::string& host, const std::string& key = Key)
    {
        HttpPaymentClient client(m_runtime, host);
        // The key has to be set before the token is asked for.
        client.init(key);
        std::optional<CardTokenResult> result;
        client.createToken(card, [&](const CardTokenResult& r) { result = r; });
        // createToken() must return before it calls back, even when it can tell at once that the
        // request will fail.
        EXPECT_FALSE(result) << "answered before the event loop ran";
        // Each poll moves the runtime on by one frame. Waiting without doing so would not give the
        // client the later frame on which it answers.
        EXPECT_TRUE(test::waitUntil([&] {
            m_runtime.advance(engine::Runtime::FrameInterval);
            return result.has_value();
        }));
        // After a timeout the optional is empty. The failure is already recorded, and a default
        // result lets the calling test go on without reading an empty optional.
        return result.value_or(CardTokenResult{});
    }

    static CardFields card(std::string number = "4242424242424242")
    {
        // The "&" and the spaces in the name are deliberate: sent unencoded, the "&" would end the
        // form field early.
        return {.number = std::move(number),
                .expMonth = "07",
                .expYear = "39",
                .cvc = "123",
                .name = "JEAN DUPONT & Cie"};
    }

    // Members are destroyed in reverse order, so the sandbox goes before the folder that holds its
    // record file.
    QTemporaryDir m_dir;
    engine::Runtime m_runtime;
    std::optional<test::ServerProcess> m_sandbox;
};

TEST_F(PaymentClientTest, AValidCardGivesTheSandboxsTokenAndLeavesNoCardDataInItsRecord)
{
    const CardTokenResult result = tokenFor(card(), host());
    ASSERT_TRUE(result.ok) << result.error;
    // Searching backwards from position 0 can only match at the start, which makes this a prefix
    // test.
    EXPECT_EQ(result.tokenId.rfind("tok_", 0), 0u) << result.tokenId;

    const std::string record = recordText();
    // The record holds one JSON object per line, so only the text before the first line break is
    // parsed.
    const auto entry = nlohmann::json::parse(record.substr(0, record.find('\n')));
    EXPECT_EQ(entry["path"], "/v1/tokens");
    EXPECT_EQ(entry["authorized"], true);
    EXPECT_EQ(entry["status"], 200);
    EXPECT_EQ(entry["token"], result.tokenId);
    // The name's "&" arrived whole, so the form was encoded.
    EXPECT_NE(record.find("JEAN DUPONT & Cie"), std::string::npos) << record;
    EXPECT_EQ(record.find("4242424242424242"), std::string::npos);
}

TEST_F(PaymentClientTest, EveryRefusalIsAFailureWithoutAToken)
{
    struct Case {
        const char* name;
        CardFields card;
        std::string key;
    };
    // Each row is refused for a different reason. In the second, the check-digit sum is 79 instead
    // of 80 because the last digit is one too low, and a valid sum must be divisible by 10.
    const Case cases[] = {
        {"declined card", card(Declined), Key},
        {"wrong check digit", card("4242424242424241"), Key},
        {"wrong publishable key", card(), "pk_other"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const CardTokenResult result = tokenFor(c.card, host(), c.key);
        EXPECT_FALSE(result.ok);
        EXPECT_TRUE(result.tokenId.empty());
        EXPECT_FALSE(result.error.empty());
    }
}

TEST_F(PaymentClientTest, NoServiceOrNoKeyFailsOnALaterFrame)
{
    // Listening makes the system pick a free port, and closing leaves that port without a
    // listener, so a connection to it is refused.
    QTcpServer closed;
    ASSERT_TRUE(closed.listen(QHostAddress::LocalHost));
    // The port is read before close(), since a server that no longer listens reports 0.
    const std::string dead = "http://127.0.0.1:" + std::to_string(closed.serverPort());
    closed.close();
    EXPECT_FALSE(tokenFor(card(), dead).ok);
    // A missing key or host is reported through the callback as well; tokenFor() would record an
    // answer given inside the call.
    EXPECT_FALSE(tokenFor(card(), host(), "").ok);
    EXPECT_FALSE(tokenFor(card(), "", Key).ok);
}

TEST(PaymentTokenRequest, CarriesTheKeyAndTheCardInBracketFields)
{
    const engine::HttpRequest request =
        HttpPaymentClient::tokenRequest("https://pay.example", "pk_1", {"4242", "07", "39", "123", "A B"});
    EXPECT_EQ(request.method, "POST");
    // This host has no slash at its end while the fixture's has one, and both lead to the path
    // "/v1/tokens".
    EXPECT_EQ(request.url, "https://pay.example/v1/tokens");
    EXPECT_EQ(request.headers, (engine::HttpHeaders{{"Authorization", "Bearer pk_1"},
                                                    {"Content-Type", "application/x-www-form-urlencoded"}}));
    // Names are encoded as well as values: "[" becomes %5B and "]" becomes %5D, and a space
    // becomes %20, not "+".
    EXPECT_EQ(request.body, "card%5Bnumber%5D=4242&card%5Bexp_month%5D=07&card%5Bexp_year%5D=39&"
                            "card%5Bcvc%5D=123&card%5Bname%5D=A%20B");
}

TEST(PaymentTokenAnswer, OnlyAnIdIn200IsAToken)
{
    struct Case {
        const char* name;
        engine::HttpResponse response;
        bool ok;
    };
    // Success takes status 200 and an "id" that is a non-empty string. The 402 row has a good id,
    // so it shows that the status decides as well.
    const Case cases[] = {
        {"token", {.status = 200, .body = R"({"id":"tok_1","object":"token"})"}, true},
        {"no id", {.status = 200, .body = R"({"object":"token"})"}, false},
        {"empty id", {.status = 200, .body = R"({"id":""})"}, false},
        {"number id", {.status = 200, .body = R"({"id":7})"}, false},
        {"not JSON", {.status = 200, .body = "tok_1"}, false},
        {"card error", {.status = 402, .body = R"({"id":"tok_1"})"}, false},
        {"no answer", {.isError = true, .errorMessage = "refused"}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const CardTokenResult result = HttpPaymentClient::tokenResult(c.response);
        EXPECT_EQ(result.ok, c.ok);
        // A failure carries no token, and the error text is filled exactly when there is none.
        EXPECT_EQ(result.tokenId, c.ok ? "tok_1" : "");
        EXPECT_EQ(result.error.empty(), c.ok);
    }
}

} // namespace
} // namespace velmora::app
