// SPDX-License-Identifier: MIT
// The devices' storage requests signed by the service: a customer holding valid credentials gets
// what its own orders need, and every other request is refused by the service or by the storage,
// with nothing changed in storage.
#include "shop/S3ContentStore.h"
#include "tests/service/ServiceFixture.h"
#include "tests/support/S3Peer.h"

#include <QByteArray>
#include <QCryptographicHash>
#include <QThread>
#include <QtGlobal>
#include <httplib.h>

#include <map>
#include <memory>

namespace velmora::test {
namespace {

using Json = nlohmann::ordered_json;

const std::string DupontSecret(64, 'd');
const std::string MartinSecret(64, 'b');
const std::string Shops = "v1.0/pizza-shops/";
const std::string RomaAnswers = Shops + "roma-42/EVENT_CONSUMERS/";
const std::string RomaEvents = Shops + "roma-42/events/";
const std::string NapoliEvents = Shops + "napoli-7/events/";
const std::string DupontAnswer = RomaAnswers + "dupont75_102_20240307_180000.json";
const std::string MartinAnswer = RomaAnswers + "martin69_102_20240307_180000.json";
const std::string DupontMessage = RomaEvents + "dupont75_101_202437_1830.json";

std::string md5Of(const std::string& body)
{
    return QCryptographicHash::hash(QByteArray::fromStdString(body), QCryptographicHash::Md5)
        .toBase64()
        .toStdString();
}

class StorageGrant : public ServiceFixture {
protected:
    static void SetUpTestSuite()
    {
        s_peer = std::make_unique<S3Peer>();
        std::string error;
        ASSERT_TRUE(s_peer->start(&error)) << error;
    }
    static void TearDownTestSuite() { s_peer.reset(); }

    void SetUp() override { startWith({}); }

    void startWith(std::vector<std::string> extra)
    {
        addShop("roma", "roma-42", "Pizza Roma");
        addShop("napoli", "napoli-7", "Pizza Napoli");
        m_store =
            std::make_unique<shop::S3ContentStore>(shop::StorageConfig{.accessKeyId = s_peer->accessKeyId(),
                                                                       .secretAccessKey = s_peer->secret(),
                                                                       .endpoint = s_peer->endpoint()});
        for (const auto& [key, body] : seeded())
            ASSERT_TRUE(m_store->put(key, body, {"application/json"}).ok) << key;

        qputenv("VELMORA_STORAGE_ACCESS_KEY_ID", QByteArray::fromStdString(s_peer->accessKeyId()));
        qputenv("VELMORA_STORAGE_SECRET", QByteArray::fromStdString(s_peer->secret()));
        qputenv("VELMORA_PUSH_REST_KEY", "storage-test-push-key");
        m_push.emplace(builtTool("service/sandboxes/velmora-push-sandbox"),
                       std::vector<std::string>{"--record", tempPath("push.jsonl").string()});
        ASSERT_TRUE(m_push->isReady()) << m_push->errors();
        std::vector<std::string> args = {
            "--storage-endpoint", s_peer->endpoint(),
            "--push-host",        "http://127.0.0.1:" + std::to_string(m_push->port()),
            "--push-app-id",      "00000000-0000-4000-8000-0000000000aa"};
        args.insert(args.end(), extra.begin(), extra.end());
        startServer(args);
        qunsetenv("VELMORA_STORAGE_SECRET");
        qunsetenv("VELMORA_PUSH_REST_KEY");
        ASSERT_EQ(save(account("Dupont", "75011", "device-1"), DupontSecret).status, 201);
        ASSERT_EQ(save(account("Martin", "69006", "device-2"), MartinSecret).status, 201);
    }

    static std::map<std::string, std::string> seeded()
    {
        return {{Shops + "roma-42/content-updates/content-version.json", R"({"data":1,"images":1})"},
                {Shops + "roma-42/hour_available.json", R"({"day_state":"on"})"},
                {DupontAnswer, R"({"event_type":102})"},
                {MartinAnswer, R"({"event_type":102})"},
                {RomaEvents + "martin69_101_202437_1830.json", R"({"event_type":101})"},
                {NapoliEvents + "martin69_101_202437_1830.json", R"({"event_type":101})"}};
    }

    static Json account(const std::string& name, const std::string& postalCode, const std::string& device)
    {
        return {{"name", name},     {"firstName", "Jean"},      {"adress", "1 rue Haute"},
                {"town", "Paris"},  {"postalCode", postalCode}, {"phone", "0102030405"},
                {"mail", "j@d.fr"}, {"account_id", "#empty#"},  {"device_id", device},
                {"push_os", "ios"}, {"push_token", ""}};
    }

    Answer save(const Json& record, const std::string& secret)
    {
        httplib::Headers headers;
        if (!secret.empty())
            headers.emplace("Authorization", "Bearer " + secret);
        return post("/AccountSave", record.dump(), "application/json", headers);
    }

    Answer ask(const std::string& path, Json body, const std::string& secret = DupontSecret)
    {
        httplib::Headers headers;
        if (!secret.empty())
            headers.emplace("Authorization", "Bearer " + secret);
        return post(path, body.dump(), "application/json", headers);
    }

    static Json dupont(Json body, const std::string& shop = "roma-42")
    {
        body["account_id"] = "dupont75";
        body["device_id"] = "device-1";
        body["shop_id"] = shop;
        return body;
    }

    static Json request(const std::string& method, const std::string& key, const std::string& body = {})
    {
        Json r = {{"method", method}, {"key", key}};
        if (method == "PUT") {
            r["content_md5"] = md5Of(body);
            r["content_type"] = "application/json; charset=UTF-8";
        }
        return r;
    }

    /// The one grant's address, failing the test when the service refused it.
    std::string grantFor(const std::string& method, const std::string& key, const std::string& body = {})
    {
        const Answer answer =
            ask("/StorageGrant", dupont({{"requests", Json::array({request(method, key, body)})}}));
        EXPECT_EQ(answer.status, 200) << answer.body.dump();
        return answer.status == 200 ? answer.body["result"]["grants"][0]["url"].get<std::string>() : "";
    }

    /// Sends a request to a signed address as the app does: the cache-defeating query after it.
    httplib::Result send(const std::string& method, const std::string& url, const std::string& body = {},
                         httplib::Headers headers = {})
    {
        httplib::Client storage(s_peer->endpoint());
        const std::string target = url.substr(s_peer->endpoint().size()) + "&17099999991234";
        if (method == "PUT") {
            headers.emplace("Content-MD5", md5Of(body));
            return storage.Put(target, headers, body, "application/json; charset=UTF-8");
        }
        if (method == "DELETE")
            return storage.Delete(target, headers);
        return storage.Get(target, headers);
    }

    /// Every object of the bucket with its content.
    std::map<std::string, std::string> storageNow()
    {
        std::map<std::string, std::string> objects;
        std::vector<std::string> folders = {"v1.0/"};
        while (!folders.empty()) {
            const std::string folder = folders.back();
            folders.pop_back();
            const shop::ListResult listed = m_store->list(folder);
            EXPECT_TRUE(listed.ok) << listed.error;
            for (const std::string& key : listed.keys) {
                if (key.ends_with("/"))
                    folders.push_back(key);
                else
                    objects[key] = m_store->get(key).body;
            }
        }
        return objects;
    }

    static std::unique_ptr<S3Peer> s_peer;
    std::unique_ptr<shop::S3ContentStore> m_store;
    std::optional<ServerProcess> m_push;
};

std::unique_ptr<S3Peer> StorageGrant::s_peer;

TEST_F(StorageGrant, TheAccountsOwnRoadIsSigned)
{
    const std::string message = R"({"event_type":101})";
    const auto put = send("PUT", grantFor("PUT", DupontMessage, message), message);
    ASSERT_TRUE(put);
    EXPECT_EQ(put->status, 200) << put->body;
    EXPECT_EQ(m_store->get(DupontMessage).body, message);

    // The listing names only the account's answers, with the grants to read and delete them.
    const Answer listed = ask("/StorageList", dupont({{"prefix", RomaAnswers}}));
    ASSERT_EQ(listed.status, 200) << listed.body.dump();
    EXPECT_EQ(listed.body["result"]["keys"], Json::array({DupontAnswer}));
    std::map<std::string, std::string> grants;
    for (const Json& grant : listed.body["result"]["grants"])
        grants[grant["method"].get<std::string>() + " " + grant["key"].get<std::string>()] = grant["url"];
    ASSERT_EQ(grants.size(), 2u);
    const auto read = send("GET", grants["GET " + DupontAnswer]);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->body, R"({"event_type":102})");
    const auto removed = send("DELETE", grants["DELETE " + DupontAnswer]);
    ASSERT_TRUE(removed);
    EXPECT_EQ(removed->status, 204);
    EXPECT_FALSE(m_store->get(DupontAnswer).found);

    // The history copy goes under the account's own key, beside the others'.
    const std::string history = R"({"list":[]})";
    const auto copied =
        send("PUT", grantFor("PUT", Shops + "roma-42/order/history-basket.json", history), history);
    ASSERT_TRUE(copied);
    EXPECT_EQ(copied->status, 200);
    EXPECT_EQ(m_store->get(Shops + "roma-42/order/dupont75/history-basket.json").body, history);

    // Reads of the shop's content need no account: a device has none before its first order.
    const Answer content =
        ask("/StorageGrant",
            {{"shop_id", "roma-42"},
             {"requests", Json::array({request("GET", Shops + "roma-42/content-updates/content-version.json"),
                                       request("GET", Shops + "roma-42/hour_available.json"),
                                       request("GET", Shops + "credits.html")})}},
            "");
    ASSERT_EQ(content.status, 200) << content.body.dump();
    const auto version = send("GET", content.body["result"]["grants"][0]["url"]);
    ASSERT_TRUE(version);
    EXPECT_EQ(version->body, R"({"data":1,"images":1})");
}

TEST_F(StorageGrant, EveryOtherRequestIsRefusedAndNothingChanges)
{
    const std::map<std::string, std::string> before = storageNow();
    const std::string body = R"({"event_type":101})";
    const Json put = request("PUT", "");
    struct Case {
        const char* what;
        const char* path;
        Json body;
        std::string secret;
        int status;
    };
    const auto grant = [](Json one, const std::string& shop = "roma-42") {
        return dupont({{"requests", Json::array({std::move(one)})}}, shop);
    };
    const Case cases[] = {
        {"another account's answer read", "/StorageGrant", grant(request("GET", MartinAnswer)), DupontSecret,
         403},
        {"another account's answer deleted", "/StorageGrant", grant(request("DELETE", MartinAnswer)),
         DupontSecret, 403},
        {"another shop's answers listed", "/StorageList",
         dupont({{"prefix", Shops + "napoli-7/EVENT_CONSUMERS/"}}), DupontSecret, 403},
        {"another shop's orders read", "/StorageGrant",
         grant(request("GET", NapoliEvents + "martin69_101_202437_1830.json")), DupontSecret, 403},
        {"another shop's orders listed", "/StorageList", dupont({{"prefix", NapoliEvents}}), DupontSecret,
         403},
        {"another account's order read", "/StorageGrant",
         grant(request("GET", RomaEvents + "martin69_101_202437_1830.json")), DupontSecret, 403},
        {"the shop's version file written", "/StorageGrant",
         grant(request("PUT", Shops + "roma-42/content-updates/content-version.json", body)), DupontSecret,
         403},
        {"the shop's data archive written", "/StorageGrant",
         grant(request("PUT", Shops + "roma-42/content-updates/data-v0002.zip", body)), DupontSecret, 403},
        {"the shop's hour file written", "/StorageGrant",
         grant(request("PUT", Shops + "roma-42/hour_available.json", body)), DupontSecret, 403},
        {"content written without an account",
         "/StorageGrant",
         {{"shop_id", "roma-42"},
          {"requests",
           Json::array({request("PUT", Shops + "roma-42/content-updates/content-version.json", body)})}},
         "",
         401},
        {"a message under another account's name", "/StorageGrant",
         grant(request("PUT", RomaEvents + "martin69_101_202437_1830.json", body)), DupontSecret, 403},
        {"a message under a longer id that begins with the account's", "/StorageGrant",
         grant(request("PUT", RomaEvents + "dupont75_1_101_202437_1830.json", body)), DupontSecret, 403},
        {"a message key that climbs out of the event folder", "/StorageGrant",
         grant(request("PUT", RomaEvents + "../content-updates/dupont75_101_202437_1830.json", body)),
         DupontSecret, 403},
        {"a message without its digest", "/StorageGrant", grant({{"method", "PUT"}, {"key", DupontMessage}}),
         DupontSecret, 403},
        {"a message without the secret", "/StorageGrant", grant(request("PUT", DupontMessage, body)), "",
         401},
        {"a message with another account's secret", "/StorageGrant",
         grant(request("PUT", DupontMessage, body)), MartinSecret, 401},
        {"a listing without the secret", "/StorageList", dupont({{"prefix", RomaAnswers}}), "", 401},
        {"a shop the service does not know", "/StorageGrant", grant(request("GET", DupontAnswer), "nowhere"),
         DupontSecret, 404},
        {"a push to a shop the account sent no order to",
         "/NotifyShop",
         {{"account_id", "dupont75"},
          {"device_id", "device-1"},
          {"shop_id", "napoli-7"},
          {"text", "New order"}},
         DupontSecret,
         403},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Answer answer = ask(c.path, c.body, c.secret);
        EXPECT_EQ(answer.status, c.status) << answer.body.dump();
        EXPECT_FALSE(answer.body.contains("result")) << answer.body.dump();
    }

    // A replayed save without the secret changes no record.
    Json replay = account("Dupont", "75011", "device-1");
    replay["account_id"] = "dupont75";
    replay["adress"] = "99 rue Basse";
    EXPECT_EQ(save(replay, "").status, 401);
    EXPECT_EQ(query("SELECT json_extract(record, '$.adress') FROM accounts WHERE account_id = 'dupont75'"),
              std::vector<std::string>{"1 rue Haute"});

    EXPECT_EQ(storageNow(), before);
}

TEST_F(StorageGrant, TheStorageRefusesWhatTheSignatureDoesNotCover)
{
    const std::map<std::string, std::string> before = storageNow();
    const std::string body = R"({"event_type":101})";
    const std::string url = grantFor("PUT", DupontMessage, body);

    // Another body than the one signed, or the signed body under another type.
    const auto swapped = send("PUT", url, R"({"event_type":114})");
    ASSERT_TRUE(swapped);
    EXPECT_EQ(swapped->status, 403);
    httplib::Client storage(s_peer->endpoint());
    const auto retyped = storage.Put(url.substr(s_peer->endpoint().size()), {{"Content-MD5", md5Of(body)}},
                                     body, "text/plain");
    ASSERT_TRUE(retyped);
    EXPECT_EQ(retyped->status, 403);
    // A signed read used on another account's answer.
    const std::string read = grantFor("GET", DupontAnswer);
    std::string other = read;
    other.replace(other.find("dupont75"), 8, "martin69");
    const auto misused = send("GET", other);
    ASSERT_TRUE(misused);
    EXPECT_EQ(misused->status, 403);
    // Anonymous writes and reads of anything but the public objects; signatures the peer cannot check.
    const auto anonymousPut = storage.Put("/velmora/" + DupontMessage, body, "application/json");
    ASSERT_TRUE(anonymousPut);
    EXPECT_EQ(anonymousPut->status, 403);
    const auto anonymousGet = storage.Get("/velmora/" + MartinAnswer);
    ASSERT_TRUE(anonymousGet);
    EXPECT_EQ(anonymousGet->status, 403);
    const auto unchecked =
        storage.Get("/velmora/" + MartinAnswer,
                    {{"Authorization", "AWS4-HMAC-SHA256 Credential=x/20240307/r/s3/aws4_request"}});
    ASSERT_TRUE(unchecked);
    EXPECT_EQ(unchecked->status, 403);
    const auto publicRead = storage.Get("/velmora/v1.0/pizza-shops/roma-42/pizzeria_stripe.json");
    ASSERT_TRUE(publicRead);
    EXPECT_EQ(publicRead->status, 404) << "a public object is read without signature";

    EXPECT_EQ(storageNow(), before);
}

TEST_F(StorageGrant, AnExpiredSignatureIsRefused)
{
    m_server.reset();
    qputenv("VELMORA_STORAGE_SECRET", QByteArray::fromStdString(s_peer->secret()));
    startServer({"--storage-endpoint", s_peer->endpoint(), "--storage-grant-seconds", "1"});
    qunsetenv("VELMORA_STORAGE_SECRET");
    const std::string url = grantFor("GET", DupontAnswer);
    const auto fresh = send("GET", url);
    ASSERT_TRUE(fresh);
    EXPECT_EQ(fresh->status, 200);
    QThread::msleep(2100);
    const auto late = send("GET", url);
    ASSERT_TRUE(late);
    EXPECT_EQ(late->status, 403);
}

TEST_F(StorageGrant, OneAccountAsksOnlySoOften)
{
    const Json one = dupont({{"requests", Json::array({request("GET", DupontAnswer)})}});
    int granted = 0;
    Answer answer;
    do {
        answer = ask("/StorageGrant", one);
        granted += answer.status == 200;
    } while (answer.status == 200 && granted <= 1000);
    EXPECT_EQ(answer.status, 429);
    EXPECT_GT(granted, 0);
    // Another account is counted on its own.
    Json martin = one;
    martin["account_id"] = "martin69";
    martin["device_id"] = "device-2";
    martin["requests"] = Json::array({request("GET", MartinAnswer)});
    EXPECT_EQ(ask("/StorageGrant", martin, MartinSecret).status, 200);
}

// How often one may ask depends on the deployment (behind a balancer every ask comes from its address).
TEST_F(StorageGrant, HowOftenOneMayAskIsASetting)
{
    m_server.reset();
    qputenv("VELMORA_STORAGE_SECRET", QByteArray::fromStdString(s_peer->secret()));
    startServer({"--storage-endpoint", s_peer->endpoint(), "--storage-asks-per-account", "3"});
    qunsetenv("VELMORA_STORAGE_SECRET");
    const Json one = dupont({{"requests", Json::array({request("GET", DupontAnswer)})}});
    std::vector<int> statuses;
    for (int asked = 0; asked < 4; ++asked)
        statuses.push_back(ask("/StorageGrant", one).status);
    EXPECT_EQ(statuses, (std::vector<int>{200, 200, 200, 429}));

    qputenv("VELMORA_STORAGE_SECRET", QByteArray::fromStdString(s_peer->secret()));
    for (const char* option : {"--storage-asks-per-account", "--storage-asks-per-address"})
        for (const char* value : {"0", "many", "-5"}) {
            const ToolRun run = runTool(
                builtTool("service/velmora-service"),
                {"serve", "--db", database(), "--storage-endpoint", s_peer->endpoint(), option, value});
            EXPECT_EQ(run.exitCode, 2) << option << " " << value;
            EXPECT_NE(run.err.find(std::string(option) + " must be 1 to 1000000"), std::string::npos)
                << run.err;
        }
    qunsetenv("VELMORA_STORAGE_SECRET");
}

TEST_F(StorageGrant, TheAccountNotifiesTheShopItOrderedFrom)
{
    const Json notify = {
        {"account_id", "dupont75"}, {"device_id", "device-1"}, {"shop_id", "roma-42"}, {"text", "New order"}};
    EXPECT_EQ(ask("/NotifyShop", notify).status, 403);
    grantFor("PUT", DupontMessage, "{}");
    EXPECT_EQ(ask("/NotifyShop", notify).status, 202);
}

} // namespace
} // namespace velmora::test
