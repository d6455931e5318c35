// SPDX-License-Identifier: MIT
// The payment client against the built payment sandbox and a canned service, and its reading of the
// service's answers.
#include "app/orders/payment/HttpPaymentClient.h"
#include "engine/net/HttpClient.h"
#include "engine/runtime/Runtime.h"
#include "tests/support/CannedHttpServer.h"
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

// Tests the payment client at three depths: against the sandbox process, against a server that
// returns prepared bytes, and through its static functions that build the request and read the
// response without a network. The network tests go through tokenThrough(), which sends one request
// and advances the runtime until the callback has stored a result. The fixture starts its own
// sandbox for each test and has it record requests in a temporary folder, which the success test
// reads back.
constexpr const char* Key = "pk_sandbox_velmora_local";
constexpr const char* Declined = "4000000000000002";

// Small bounds, so an answer can pass them with little.
constexpr engine::io::JsonLimits SmallLimits{.maxDepth = 4, .maxBytes = 256};

// The default number passes the card check digit: doubling every second digit makes each "42"
// count 8 + 2, and eight pairs give 80, a multiple of 10. The name holds spaces and "&" so that a
// form sent without encoding would be noticed.
CardFields card(std::string number = "4242424242424242")
{
    return {.number = std::move(number),
            .expMonth = "07",
            .expYear = "39",
            .cvc = "123",
            .name = "JEAN DUPONT & Cie"};
}

// Asks the client for a token and runs the engine until it answers.
CardTokenResult tokenThrough(engine::Runtime& runtime, const std::string& host, const std::string& key,
                             const CardFields& fields, const engine::io::JsonLimits& limits = {})
{
    HttpPaymentClient client(runtime, host, limits);
    client.init(key);
    std::optional<CardTokenResult> result;
    // The callback writes to a local by reference, so the function has to stay here until the
    // answer came or the wait gave up.
    client.createToken(fields, [&](const CardTokenResult& r) { result = r; });
    // Failures are held to this too: an empty key or host must not call back from inside
    // createToken().
    EXPECT_FALSE(result) << "answered before the event loop ran";
    // Each check advances the engine by a frame, because the event loop alone does not move the
    // runtime's own clock.
    EXPECT_TRUE(test::waitUntil([&] {
        runtime.advance(engine::Runtime::FrameInterval);
        return result.has_value();
    }));
    // After a timeout, already reported above, this returns a default result instead of reading an
    // empty optional.
    return result.value_or(CardTokenResult{});
}

class PaymentClientTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_sandbox.emplace(test::builtTool("service/sandboxes/velmora-payment-sandbox"),
                          std::vector<std::string>{"--record", recordPath(), "--decline", Declined});
        // A fatal failure in SetUp keeps the test body from running, so no test asks an unready
        // sandbox for its port.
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

    CardTokenResult tokenFor(const CardFields& fields, const std::string& host, const std::string& key = Key)
    {
        return tokenThrough(m_runtime, host, key, fields);
    }

    // Members are destroyed in reverse order: the sandbox goes before the folder that holds its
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
    // The record holds one JSON object per line; only the first is parsed here, while the searches
    // below cover the whole text.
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
    // Each row changes one thing from a valid request. The declined number has a correct check
    // digit and fails because the sandbox was started with it under --decline; "4242424242424241"
    // sums to 79 instead of 80.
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
    // Listening and closing again yields a port on which nothing answers, without fixing a number
    // that might be in use.
    QTcpServer closed;
    ASSERT_TRUE(closed.listen(QHostAddress::LocalHost));
    const std::string dead = "http://127.0.0.1:" + std::to_string(closed.serverPort());
    closed.close();
    EXPECT_FALSE(tokenFor(card(), dead).ok);
    EXPECT_FALSE(tokenFor(card(), host(), "").ok);
    EXPECT_FALSE(tokenFor(card(), "", Key).ok);
}

// What the service answers is read within the bounds the configuration sets, all the way from the
// socket: an answer beyond them fails as a malformed one does, and one within them is a token.
TEST(PaymentClientAnswers, BeyondTheLimitsAnAnswerIsAFailure)
{
    // Counting the outer object as 1, "c" opens level 5 and passes the limit of 4; the accepted
    // row stops at level 3.
    const std::string deep = R"({"id":"tok_1","card":{"a":{"b":{"c":{}}}}})";
    // The 300 padding characters alone exceed the 256 bytes allowed.
    const std::string large = R"({"id":"tok_1","pad":")" + std::string(300, 'x') + R"("})";
    struct Case {
        const char* name;
        QByteArray answer;
        bool ok;
    };
    // The row without a Content-Length ends when the connection closes, so its size cannot be
    // known from the headers and the limit has to act on the bytes as they arrive.
    const Case cases[] = {
        {"within the limits", test::CannedHttpServer::response(200, R"({"id":"tok_1","card":{"a":{}}})"),
         true},
        {"too deep", test::CannedHttpServer::response(200, QByteArray::fromStdString(deep)), false},
        {"too large", test::CannedHttpServer::response(200, QByteArray::fromStdString(large)), false},
        {"too large, no length given",
         "HTTP/1.1 200 OK\r\nConnection: close\r\n\r\n" + QByteArray::fromStdString(large), false},
        {"malformed", test::CannedHttpServer::response(200, R"({"id":"tok_1")"), false},
    };
    engine::Runtime runtime;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test::CannedHttpServer service;
        service.answer(c.answer);
        const CardTokenResult result = tokenThrough(runtime, service.url(), Key, card(), SmallLimits);
        EXPECT_EQ(result.ok, c.ok) << result.error;
        EXPECT_EQ(result.tokenId, c.ok ? "tok_1" : "");
        EXPECT_EQ(result.error.empty(), c.ok);
        // One request per case shows that a refused answer is not asked for again.
        EXPECT_EQ(service.received().size(), 1u);
    }
}

TEST(PaymentTokenRequest, CarriesTheKeyAndTheCardInBracketFields)
{
    const engine::HttpRequest request = HttpPaymentClient::tokenRequest(
        "https://pay.example", "pk_1", {"4242", "07", "39", "123", "A B"}, 4096);
    EXPECT_EQ(request.method, "POST");
    EXPECT_EQ(request.url, "https://pay.example/v1/tokens");
    EXPECT_EQ(request.headers, (engine::HttpHeaders{{"Authorization", "Bearer pk_1"},
                                                    {"Content-Type", "application/x-www-form-urlencoded"}}));
    // Compared as one string, so field order counts as well as encoding: brackets become %5B and
    // %5D, and the space in the name becomes %20, not "+".
    EXPECT_EQ(request.body, "card%5Bnumber%5D=4242&card%5Bexp_month%5D=07&card%5Bexp_year%5D=39&"
                            "card%5Bcvc%5D=123&card%5Bname%5D=A%20B");
    EXPECT_EQ(request.maxBodyBytes, 4096);
}

TEST(PaymentTokenAnswer, OnlyAnIdIn200IsAToken)
{
    struct Case {
        const char* name;
        engine::HttpResponse response;
        bool ok;
    };
    // An id counts only as a non-empty string in a 200 answer: the 402 row carries a good id and
    // must still fail. A success has a token and no error, a failure the reverse.
    const Case cases[] = {
        {"token", {.status = 200, .body = R"({"id":"tok_1","object":"token"})"}, true},
        {"no id", {.status = 200, .body = R"({"object":"token"})"}, false},
        {"empty id", {.status = 200, .body = R"({"id":""})"}, false},
        {"number id", {.status = 200, .body = R"({"id":7})"}, false},
        {"not JSON", {.status = 200, .body = "tok_1"}, false},
        {"card error", {.status = 402, .body = R"({"id":"tok_1"})"}, false},
        {"no answer", {.isError = true, .errorMessage = "refused"}, false},
        {"nested too deep", {.status = 200, .body = R"({"id":"tok_1","card":{"a":{"b":{"c":{}}}}})"}, false},
        {"larger than the limit",
         {.status = 200, .body = R"({"id":"tok_1","pad":")" + std::string(300, 'x') + "\"}"},
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const CardTokenResult result = HttpPaymentClient::tokenResult(c.response, SmallLimits);
        EXPECT_EQ(result.ok, c.ok);
        EXPECT_EQ(result.tokenId, c.ok ? "tok_1" : "");
        EXPECT_EQ(result.error.empty(), c.ok);
    }
}

} // namespace
} // namespace velmora::app
