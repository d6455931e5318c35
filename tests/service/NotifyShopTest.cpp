// SPDX-License-Identifier: MIT
// The shops' notifications sent by the service: a device asks, with its account's secret, and the
// service, which alone holds the push service's key, sends to its shop's devices.
#include "tests/service/ServiceFixture.h"

#include <QByteArray>
#include <QThread>
#include <QtGlobal>
#include <httplib.h>

#include <fstream>
#include <optional>
#include <sstream>

namespace velmora::test {
namespace {

using Json = nlohmann::ordered_json;

// Reaches the processes through the environment and not their arguments. The "authorized" field in
// the sandbox's record is what the tests check it by.
const std::string PushKey = "notify-test-push-key";
const std::string AppId = "00000000-0000-4000-8000-0000000000aa";
// The secret of device-1's account. Other accounts and wrong guesses use the same length with
// another letter, so only the value differs.
const std::string Secret(64, 'e');

class NotifyShop : public ServiceFixture {
protected:
    // The order matters. Child processes copy the environment when they start, so the key is set
    // before both launches and removed after them, and the sandbox must be ready first because its
    // port goes into the service's arguments. The account comes last, as saving it needs the
    // running service.
    void SetUp() override
    {
        addShop("roma", "roma-42", "Pizza Roma");
        qputenv("VELMORA_PUSH_REST_KEY", QByteArray::fromStdString(PushKey));
        m_push.emplace(builtTool("service/sandboxes/velmora-push-sandbox"),
                       std::vector<std::string>{"--app-id", AppId, "--record", recordFile().string()});
        ASSERT_TRUE(m_push->isReady()) << m_push->errors();
        startServer(
            {"--push-host", "http://127.0.0.1:" + std::to_string(m_push->port()), "--push-app-id", AppId});
        qunsetenv("VELMORA_PUSH_REST_KEY");
        ASSERT_EQ(postWith("/AccountSave", account("device-1").dump(), "Bearer " + Secret).status, 201);
    }

    // An empty authorization sends no header at all, which is how a request without a secret is
    // made.
    Answer postWith(const std::string& path, const std::string& body, const std::string& authorization)
    {
        httplib::Headers headers;
        if (!authorization.empty())
            headers.emplace("Authorization", authorization);
        return post(path, body, "application/json", headers);
    }
    Answer notify(const Json& request, const std::string& authorization = "Bearer " + Secret)
    {
        return postWith("/NotifyShop", request.dump(), authorization);
    }

    // Accounts made here differ only in their device. The service derives the id from the name and
    // postal code: Dupont in 75011 becomes "dupont75", and a second one "dupont75-2". The keys,
    // "adress" included, are sent exactly as spelled.
    static Json account(const std::string& deviceId)
    {
        return {{"name", "Dupont"}, {"firstName", "Jean"},     {"adress", "1 rue Haute"},
                {"town", "Paris"},  {"postalCode", "75011"},   {"phone", "0102030405"},
                {"mail", "j@d.fr"}, {"account_id", "#empty#"}, {"device_id", deviceId},
                {"push_os", "ios"}, {"push_token", "p-1"}};
    }
    // Valid as it stands for the account saved in SetUp. The refusal tests copy it and change one
    // thing, so each failure has a single cause.
    static Json request(const std::string& text = "New order received!")
    {
        return {
            {"account_id", "dupont75"}, {"device_id", "device-1"}, {"shop_id", "roma-42"}, {"text", text}};
    }

    std::filesystem::path recordFile() const { return tempPath("push.jsonl"); }
    // Reads the whole record again on each call. A file that does not exist yet gives an empty
    // list, and a line that is not JSON gives a discarded value instead of an exception.
    std::vector<Json> pushes() const
    {
        std::vector<Json> found;
        std::ifstream in(recordFile());
        for (std::string line; std::getline(in, line);)
            found.push_back(Json::parse(line, nullptr, false));
        return found;
    }
    /// The notifications the push service received, once `count` of them have come (bounded wait).
    std::vector<Json> pushesOnce(std::size_t count) const
    {
        // At most 200 waits of 10 ms, about 2 s. When time runs out, what has come so far is
        // returned, and the caller's check on the size reports the shortage.
        for (int i = 0; i < 200 && pushes().size() < count; ++i)
            QThread::msleep(10);
        return pushes();
    }

    // Optional because the sandbox can start only in SetUp, once the key is in the environment.
    std::optional<ServerProcess> m_push;
};

TEST_F(NotifyShop, TheServiceSendsToTheShopsDevicesWithItsOwnKey)
{
    const Answer answer = notify(request());
    EXPECT_EQ(answer.status, 202) << answer.body.dump();
    // The 202 only says that the request was accepted, so the test has to wait for the push to be
    // recorded.
    const std::vector<Json> sent = pushesOnce(1);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_TRUE(sent[0]["authorized"].get<bool>()) << "with the service's key";
    EXPECT_EQ(sent[0]["status"], 200);
    EXPECT_EQ(sent[0]["body"]["app_id"], AppId);
    // The segment is the shop's id followed by "Shop".
    EXPECT_EQ(sent[0]["body"]["included_segments"], Json::array({"roma-42Shop"}));
    EXPECT_EQ(sent[0]["body"]["contents"]["en"], "New order received!");
}

struct Refusal {
    const char* name;
    Json request;
    std::string authorization;
    int status;
};

TEST_F(NotifyShop, WhatTheAccountCannotProveOrAskIsRefusedAndNothingIsSent)
{
    // A second real account, so that the refusals below concern names and devices that exist and
    // not merely unknown ones.
    ASSERT_EQ(postWith("/AccountSave", account("device-2").dump(), "Bearer " + std::string(64, 'f')).status,
              201);
    Json otherAccount = request();
    otherAccount["account_id"] = "dupont75-2"; // device-2's, with device-1's secret
    Json otherDevice = request();
    otherDevice["device_id"] = "device-2";
    Json unknownShop = request();
    unknownShop["shop_id"] = "napoli-7";
    Json shopByCode = request();
    // "roma" is the code of the shop whose id is "roma-42"; only the id names a shop here.
    shopByCode["shop_id"] = "roma";
    Json noText = request();
    noText.erase("text");
    Json escapingId = request();
    // Expects 400 and not the 401 of a wrong account: the id is refused for its form.
    escapingId["account_id"] = "../dupont75";
    const Refusal refusals[] = {
        {"NoSecret", request(), "", 401},
        {"WrongSecret", request(), "Bearer " + std::string(64, 'a'), 401},
        {"AnotherAccountsName", otherAccount, "Bearer " + Secret, 401},
        {"AnotherDevice", otherDevice, "Bearer " + Secret, 401},
        {"UnknownShop", unknownShop, "Bearer " + Secret, 404},
        {"ShopByItsCode", shopByCode, "Bearer " + Secret, 404},
        {"NoText", noText, "Bearer " + Secret, 400},
        {"TextWithALineBreak", request("New\norder"), "Bearer " + Secret, 400},
        {"TextTooLong", request(std::string(513, 'x')), "Bearer " + Secret, 400},
        {"IdThatLeavesAFolder", escapingId, "Bearer " + Secret, 400},
    };
    for (const Refusal& refusal : refusals) {
        const Answer answer = notify(refusal.request, refusal.authorization);
        EXPECT_EQ(answer.status, refusal.status) << refusal.name << ": " << answer.body.dump();
        // A missing code reads as 0, which matches no row and so fails the check without an
        // exception.
        EXPECT_EQ(answer.body.value("code", 0), refusal.status) << refusal.name;
    }
    EXPECT_EQ(postWith("/NotifyShop", "not json", "Bearer " + Secret).status, 400);
    // Eleven requests were refused before this one, more than the ten a window allows, so it would
    // get 429 if they all counted.
    EXPECT_EQ(notify(request()).status, 202) << "the refusals cost the account nothing";
    // The accepted notification serves as a marker: once it has arrived, a single record means
    // that none of the refused ones was sent.
    EXPECT_EQ(pushesOnce(1).size(), 1u);
}

TEST_F(NotifyShop, OneAccountNotifiesAtMostSoOftenAWindow)
{
    for (int n = 0; n < 10; ++n)
        ASSERT_EQ(notify(request()).status, 202) << n;
    EXPECT_EQ(notify(request()).status, 429);
    EXPECT_EQ(pushesOnce(10).size(), 10u);
    // Only the ten accepted requests left a row; the one answered 429 did not. The query gives
    // text, hence the quoted number.
    EXPECT_EQ(query("SELECT count(*) FROM notifications"), std::vector<std::string>{"10"});
}

TEST_F(NotifyShop, AServiceWithoutAPushHostSendsNothing)
{
    // Replaces the service started in SetUp but keeps its database, so the account and shop are
    // still there and the 503 comes from the missing push host.
    startServer({});
    EXPECT_EQ(notify(request()).status, 503);
}

TEST(NotifyShopTool, APushHostNeedsItsKeyFromTheEnvironment)
{
    // A key inherited from the environment of the test run would hide the error expected here.
    qunsetenv("VELMORA_PUSH_REST_KEY");
    const ToolRun run =
        runTool(builtTool("service/velmora-service"), {"serve", "--db", "/nonexistent/x.db", "--push-host",
                                                       "http://127.0.0.1:1", "--push-app-id", AppId});
    // The message must name the variable, which tells this failure apart from one about the
    // database path, which does not exist either.
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_NE(run.err.find("VELMORA_PUSH_REST_KEY"), std::string::npos) << run.err;
}

} // namespace
} // namespace velmora::test
