// SPDX-License-Identifier: MIT
#include "tests/service/ServiceFixture.h"

#include "tests/accountid/AccountIdNames.h"
#include "tests/support/RawHttpClient.h"

#include <httplib.h>

#include <map>
#include <optional>

namespace velmora::test {
namespace {

using Json = nlohmann::ordered_json;

// The MalformedRequests rows keep c_str() pointers into both strings, so the strings must live and
// stay unchanged for the whole run, as constants at namespace level do.
const std::string FormType = "application/x-www-form-urlencoded";
const std::string JsonType = "application/json";

/// A database with two shops and the service serving it.
class ServiceHttp : public ServiceFixture {
protected:
    // Two shops rather than one let a test tell the right shop from just any shop. startServer
    // sets up the running service and the client that post needs, so no request may come before
    // it.
    void SetUp() override
    {
        addShop("roma", "roma-42", "Pizza Roma");
        addShop("napoli", "napoli-7", "Napoli");
        startServer();
    }

    // The code is percent-encoded, so that what a case holds arrives as the value and not as form
    // syntax: "%" travels as "%25" and " roma " as "%20roma%20". Cases about broken encoding have
    // to call post with a raw body instead.
    Answer verify(const std::string& keyCode)
    {
        return post("/VerifyKeyCode",
                    httplib::detail::encode_query_param("keycode") + "=" +
                        httplib::detail::encode_query_param(keyCode),
                    FormType);
    }

    /// Saves as the device would: with the secret the service handed it, if any. The secret handed
    /// out is kept for the device and taken out of the answer.
    Answer save(const Json& record)
    {
        const std::string device = record.value("device_id", "");
        const auto known = m_secrets.find(device);
        // The secret is looked up before the request and stored after it. A device's first save
        // therefore goes out without a header, and its later ones with the secret that save kept
        // from an earlier answer.
        Answer answer = saveWith(record, known == m_secrets.end() ? "" : "Bearer " + known->second);
        // A secret in the answer replaces the one kept for the device. Erasing it leaves a
        // predictable body, so tests can compare the whole answer, for example with
        // {"code":201,"result":"dupont75"}.
        if (answer.body.is_object() && answer.body.contains("account_secret")) {
            m_secrets[device] = answer.body["account_secret"].get<std::string>();
            answer.body.erase("account_secret");
        }
        return answer;
    }
    // Works past m_secrets: it neither adds a kept secret nor records a new one, and the answer
    // keeps its account_secret. Tests about the secrets themselves call this one. An empty
    // authorization sends no header at all, not an empty one.
    Answer saveWith(const Json& record, const std::string& authorization)
    {
        httplib::Headers headers;
        if (!authorization.empty())
            headers.emplace("Authorization", authorization);
        return post("/AccountSave", record.dump(), JsonType, headers);
    }

    // The name Dupont and the postal code 75011 form the id "dupont75", which is also the id sent.
    // The town plays no part in the id, so tests change it to see which save the database holds.
    static Json account(const std::string& deviceId, const std::string& town = "Paris")
    {
        return {{"name", "Dupont"}, {"firstName", "Jean"},      {"adress", "1 rue Haute"},
                {"town", town},     {"postalCode", "75011"},    {"phone", "0102030405"},
                {"mail", "j@d.fr"}, {"account_id", "dupont75"}, {"device_id", deviceId},
                {"push_os", "ios"}, {"push_token", "p-1"}};
    }

    std::map<std::string, std::string> m_secrets; ///< by device id
};

struct KeyCodeCase {
    // Also the suffix of the generated test's name, so it must be unique in the table and hold
    // only letters, digits and underscores.
    const char* name;
    const char* keyCode;
    int status;
    const char* shopId; // expected "id" of the result, when found
};

// GoogleTest finds this function through the namespace of its argument, so it must stay beside the
// type. Without it a failing row would be printed as raw bytes.
void PrintTo(const KeyCodeCase& row, std::ostream* os)
{
    *os << row.name;
}

// Each row runs as a test of its own, with a new database, the two shops of SetUp and its own
// service.
class VerifyKeyCode : public ServiceHttp, public ::testing::WithParamInterface<KeyCodeCase> {};

TEST_P(VerifyKeyCode, AnswersTheShopOrNotFound)
{
    const KeyCodeCase& c = GetParam();
    const Answer answer = verify(c.keyCode);
    EXPECT_EQ(answer.status, c.status);
    // The body repeats the HTTP status as "code", on refusals as well as on success.
    EXPECT_EQ(answer.body["code"], c.status);
    if (c.shopId) {
        EXPECT_EQ(answer.body["result"]["id"], c.shopId);
    } else {
        // The body is const here, and [] on a const JSON object needs the key to exist, so absence
        // has to be asked with contains.
        EXPECT_FALSE(answer.body.contains("result"));
    }
}

// Devices send the typed code in lower case, and later the shop id the service answered.
INSTANTIATE_TEST_SUITE_P(ServiceHttp, VerifyKeyCode,
                         ::testing::Values(KeyCodeCase{"LowerCaseCode", "roma", 200, "roma-42"},
                                           KeyCodeCase{"UpperCaseCode", "NAPOLI", 200, "napoli-7"},
                                           KeyCodeCase{"MixedCaseCode", "RoMa", 200, "roma-42"},
                                           KeyCodeCase{"ShopId", "roma-42", 200, "roma-42"},
                                           KeyCodeCase{"UnknownCode", "milano", 404, nullptr},
                                           KeyCodeCase{"EmptyCode", "", 404, nullptr},
                                           KeyCodeCase{"CodeWithSpaces", " roma ", 404, nullptr},
                                           KeyCodeCase{"SqlAlwaysTrue", "x' OR '1'='1", 404, nullptr},
                                           KeyCodeCase{"SqlComment", "roma'--", 404, nullptr},
                                           KeyCodeCase{"SqlDropTable", "roma'; DROP TABLE shops; --", 404,
                                                       nullptr},
                                           KeyCodeCase{"LikeWildcard", "%", 404, nullptr}),
                         [](const auto& row) { return std::string(row.param.name); });

// Compares the text and not the parsed value, so the order of the keys counts too. ordered_json
// keeps the order in which the service wrote them, where plain nlohmann::json would sort them by
// name.
TEST_F(ServiceHttp, VerifiedShopDescriptionTravelsWhole)
{
    const Answer answer = verify("Roma");
    ASSERT_EQ(answer.status, 200);
    EXPECT_EQ(answer.body.dump(), R"({"code":200,"result":{"id":"roma-42","label":"Pizza Roma",)"
                                  R"("home_msg":{"en":"Welcome","fr":"Bienvenue"},)"
                                  R"("global_event_folder":"roma-42/events"}})");
}

TEST_F(ServiceHttp, ADeeplyNestedStoredRecordIsAnErrorNotACrash)
{
    // The brackets balance, 100000 opened and 100000 closed, and the usual fields are there, so
    // depth alone is what is wrong. The text holds no single quote, which lets it go into the SQL
    // literal below as it is.
    const std::string deep = R"({"id":"roma-42","label":"x","global_event_folder":"e","x":)" +
                             std::string(100000, '[') + std::string(100000, ']') + "}";
    // Written straight into the table because "shop add" refuses a description nested deeper than
    // 64 levels.
    execute("UPDATE shops SET description = '" + deep + "' WHERE code = 'roma'");
    EXPECT_EQ(verify("roma").status, 500);
    EXPECT_EQ(verify("napoli").status, 200) << "the service goes on";
}

// The code is asked for before it exists, so a service that remembered a miss would fail the
// second lookup, and one that remembered a hit would fail the last. Both changes come from other
// processes while the service runs.
TEST_F(ServiceHttp, ShopAddedWhileServingIsFound)
{
    EXPECT_EQ(verify("milano").status, 404);
    addShop("milano", "milano-3");
    EXPECT_EQ(verify("MILANO").body["result"]["id"], "milano-3");
    EXPECT_EQ(service({"shop", "remove", "--code", "milano"}).exitCode, 0);
    EXPECT_EQ(verify("milano").status, 404);
}

TEST_F(ServiceHttp, NewAccountIsCreatedThenUpdated)
{
    const Answer created = save(account("device-1"));
    EXPECT_EQ(created.status, 201);
    EXPECT_EQ(created.body, Json::parse(R"({"code":201,"result":"dupont75"})"));

    // save adds the secret it kept from the first answer; without it this second save would be
    // refused with 401.
    const Answer updated = save(account("device-1", "Lyon"));
    EXPECT_EQ(updated.status, 200);
    EXPECT_EQ(updated.body, Json::parse(R"({"code":200,"result":"dupont75"})"));

    // The expected list has a single row, which shows that the second save changed the account and
    // did not add one beside it.
    EXPECT_EQ(query("SELECT account_id || ' ' || device_id || ' ' || " + jsonField("record", "town") +
                    " FROM accounts"),
              std::vector<std::string>{"dupont75 device-1 Lyon"});
}

// Account ids are formed from a name and a postal code, so another customer may send the same one.
TEST_F(ServiceHttp, AnotherDeviceNeverReplacesAnAccount)
{
    ASSERT_EQ(save(account("device-1", "Paris")).status, 201);
    // Both devices send "dupont75", yet the second gets 201 and not 200: the same account id from
    // an unknown device makes a new account. The towns then show that the first record kept its
    // own content.
    EXPECT_EQ(save(account("device-2", "Lyon")).status, 201);

    EXPECT_EQ(query("SELECT device_id || ' ' || " + jsonField("record", "town") +
                    " FROM accounts ORDER BY device_id"),
              (std::vector<std::string>{"device-1 Paris", "device-2 Lyon"}));
}

// Answers are found by account id, so two customers must never share one.
TEST_F(ServiceHttp, DevicesFormingTheSameIdGetDifferentOnesThatNeverChange)
{
    EXPECT_EQ(save(account("device-1")).body["result"], "dupont75");
    EXPECT_EQ(save(account("device-2")).body, Json::parse(R"({"code":201,"result":"dupont75-2"})"));
    EXPECT_EQ(save(account("device-3")).body["result"], "dupont75-3");

    // A later save, with the formed id or the given one, updates the device's own account.
    for (const char* sent : {"dupont75", "dupont75-2"}) {
        // Comparing with a std::string compares the characters; two const char pointers would
        // compare addresses. The first round saves Lyon and the second Nice, so Nice in the final
        // query shows that the second update arrived too.
        Json record = account("device-2", sent == std::string("dupont75") ? "Lyon" : "Nice");
        record["account_id"] = sent;
        EXPECT_EQ(save(record).body, Json::parse(R"({"code":200,"result":"dupont75-2"})")) << sent;
    }
    // The id inside the stored record must be the one the service kept, not the one sent. The row
    // of device-3 shows it: that device sent only "dupont75", and its record holds "dupont75-3".
    EXPECT_EQ(
        query("SELECT account_id || ' ' || device_id || ' ' || " + jsonField("record", "account_id") +
              " || ' ' ||"
              " " +
              jsonField("record", "town") + " FROM accounts ORDER BY device_id"),
        (std::vector<std::string>{"dupont75 device-1 dupont75 Paris", "dupont75-2 device-2 dupont75-2 Nice",
                                  "dupont75-3 device-3 dupont75-3 Paris"}));
}

// The app proposes the id it forms at the first save, or "#empty#" when the name forms none; the
// service forms the id it keeps by the same rule, so the two agree.
TEST_F(ServiceHttp, FormsTheIdsTheAppForms)
{
    for (const AccountIdName& row : AccountIdNames) {
        if (!row.isText)
            continue;
        SCOPED_TRACE(row.what);
        // A device id of its own for each row makes each save a first one, hence 201 throughout.
        Json record = account(std::string("device-") + row.what);
        record["name"] = row.name;
        record["postalCode"] = row.postalCode;
        // An empty id in the table marks a name that forms none; the pointer itself must not be
        // null, as it is dereferenced here.
        record["account_id"] = *row.id ? row.id : "#empty#";
        const Answer answer = save(record);
        EXPECT_EQ(answer.status, 201);
        // The ids are expected without a suffix, so no two text rows of the table may lead to the
        // same one. A second row ending in "customer75" would be answered "customer75-2".
        EXPECT_EQ(answer.body["result"], *row.id ? row.id : "customer75") << "a name that forms none";
    }
}

// An id the device does not hold is its proposal at best: the service forms the one it keeps, so a
// device can neither pick an id nor take over another device's.
TEST_F(ServiceHttp, AnIdTheDeviceDoesNotHoldIsNotTakenAsSent)
{
    // These two saves take "dupont75" and "dupont75-2", so the first free id for the cases below
    // is "dupont75-3".
    ASSERT_EQ(save(account("device-1")).body["result"], "dupont75");
    ASSERT_EQ(save(account("device-2")).body["result"], "dupont75-2");
    const std::pair<const char*, const char*> cases[] = {
        {"admin", "dupont75-3"},
        {"dupont75-2", "dupont75-4"}, // device-2's
        {"#empty#", "dupont75-5"},
        {"", "dupont75-6"},
    };
    // The order of the cases matters: each save takes the next suffix, from 3 to 6, whatever id
    // was sent. A case added in the middle shifts the expected ids after it.
    for (const auto& [sent, kept] : cases) {
        Json record = account(std::string("device-sending-") + sent);
        record["account_id"] = sent;
        // The extra parentheses keep the commas inside the braces from being read by the macro as
        // separators of its arguments.
        EXPECT_EQ(save(record).body, (Json{{"code", 201}, {"result", kept}})) << sent;
    }
    EXPECT_EQ(query("SELECT device_id FROM accounts WHERE account_id = 'dupont75-2'"),
              std::vector<std::string>{"device-2"});
    EXPECT_EQ(query("SELECT count(*) FROM accounts WHERE account_id = 'admin'"),
              std::vector<std::string>{"0"});
}

// Ids stored before the rule was shared, and ids the service's earlier versions took as devices sent
// them, are read back, never formed again.
TEST_F(ServiceHttp, IdsAlreadyStoredKeepWorking)
{
    // The last id has 64 characters, the greatest length the service accepts; 65 are refused in
    // AccountIdThatCouldLeaveAFolderIsRefused.
    const std::string stored[] = {"jeanluc69", "_uvre13", std::string(64, 'l')};
    for (const std::string& id : stored)
        execute("INSERT INTO accounts (account_id, device_id, record) VALUES ('" + id + "', 'device-" + id +
                "', '{}')");
    for (const std::string& id : stored) {
        Json record = account("device-" + id, "Lyon");
        record["account_id"] = id;
        // The record still names Dupont with 75011, so an id formed again would come out as
        // "dupont75". The rows were inserted without a secret, so this first save needs none, and
        // save strips the secret handed out before the body is compared.
        EXPECT_EQ(save(record).body, (Json{{"code", 200}, {"result", id}}));
    }
    EXPECT_EQ(query("SELECT count(*) FROM accounts WHERE " + jsonField("record", "town") + " = 'Lyon'"),
              std::vector<std::string>{"3"});
}

// The first id of a name that no device holds, past gaps and ids that only look like its suffixed
// forms; a device that holds one before the first gap keeps it.
TEST_F(ServiceHttp, FreeIdIsTheFirstGapAfterTheHeldForms)
{
    // Each entry is an account id, a blank and the suffix of the device that holds it.
    // "dupont75-2" is there twice, under devices b and h, to show that both holders can keep an id
    // they already share.
    for (const char* held : {"dupont75 a", "dupont75-2 b", "dupont75-4 c", "dupont75-03 d", "dupont75-1 e",
                             "dupont75x f", "dupont75-3x g", "dupont75-2 h"}) {
        const std::string row = held;
        const std::size_t blank = row.find(' ');
        execute("INSERT INTO accounts (account_id, device_id, record) VALUES ('" + row.substr(0, blank) +
                "', 'device-" + row.substr(blank + 1) + "', '{}')");
    }
    // Of the held ids only "dupont75", "dupont75-2" and "dupont75-4" count as forms of the name;
    // "-03", "-1", "x" and "-3x" do not. The first gap is therefore 3, and once that is taken the
    // next save skips 4 and gets 5.
    EXPECT_EQ(save(account("device-new-1")).body["result"], "dupont75-3");
    EXPECT_EQ(save(account("device-new-2")).body["result"], "dupont75-5");
    EXPECT_EQ(save(account("device-c")).body, Json::parse(R"({"code":200,"result":"dupont75-4"})"));
    EXPECT_EQ(save(account("device-h")).body, Json::parse(R"({"code":200,"result":"dupont75-2"})"));
    // Device d holds "dupont75-03", which is no form the service would give. It is treated as
    // having no account under this name: it gets 201 and the next free id, 6, after 3 and 5 went
    // to the new devices.
    EXPECT_EQ(save(account("device-d")).body, Json::parse(R"({"code":201,"result":"dupont75-6"})"));
}

// An account id and a device id are no proof: anyone may know both. Replacing a record needs the
// secret the service handed out with it, which it keeps only as a hash.
TEST_F(ServiceHttp, AReplacingSaveNeedsTheAccountsSecret)
{
    const Answer created = saveWith(account("device-1"), "");
    ASSERT_EQ(created.status, 201);
    // value gives an empty string when the field is missing, so an answer without a secret fails
    // at the size check below and does not throw here.
    const std::string secret = created.body.value("account_secret", "");
    ASSERT_EQ(secret.size(), 64u);
    EXPECT_NE(saveWith(account("device-2"), "").body.value("account_secret", ""), secret);
    // Looks for the secret itself in the hash column; a match would mean that it was stored as
    // handed out.
    EXPECT_EQ(query("SELECT count(*) FROM accounts WHERE secret_hash = '" + secret + "'"),
              std::vector<std::string>{"0"})
        << "only the hash is kept";

    const std::pair<const char*, std::string> refused[] = {
        {"NoSecret", ""},
        {"WrongSecret", "Bearer " + std::string(64, 'a')},
        {"AnotherDevicesSecret", "Bearer " + m_secrets["device-2"]},
        {"SecretWithoutTheScheme", secret},
    };
    // Each attempt sends Lyon while Paris is stored, so a refused save that still wrote something
    // would show in the query after the loop.
    for (const auto& [what, authorization] : refused) {
        const Answer answer = saveWith(account("device-1", "Lyon"), authorization);
        EXPECT_EQ(answer.status, 401) << what;
        EXPECT_EQ(answer.body["code"], 401) << what;
        EXPECT_FALSE(answer.body.contains("account_secret")) << what;
    }
    EXPECT_EQ(query("SELECT " + jsonField("record", "town") + " FROM accounts WHERE device_id = 'device-1'"),
              std::vector<std::string>{"Paris"})
        << "a refused save changes nothing";

    // The same save as the refused ones, now with the right header, so the secret alone makes the
    // difference.
    const Answer updated = saveWith(account("device-1", "Lyon"), "Bearer " + secret);
    EXPECT_EQ(updated.body, Json::parse(R"({"code":200,"result":"dupont75"})")) << "no second secret";
    EXPECT_EQ(query("SELECT " + jsonField("record", "town") + " FROM accounts WHERE device_id = 'device-1'"),
              std::vector<std::string>{"Lyon"});
}

// A device proposes its secret at its first save: if the reply is lost, the retry proves the record
// the first try made instead of being locked out of it.
TEST_F(ServiceHttp, AProposedSecretIsKeptSoThatARetryProvesTheRecord)
{
    // Sixty-four hexadecimal digits, the form in which a proposal is accepted. The "1234" further
    // down is hexadecimal as well, but too short.
    const std::string secret(64, 'c');
    const Answer created = saveWith(account("device-1"), "Bearer " + secret);
    // The whole body is compared, so an account_secret in it would fail the test: the service took
    // the proposal and has nothing to give back.
    EXPECT_EQ(created.body, Json::parse(R"({"code":201,"result":"dupont75"})")) << "nothing to hand out";
    EXPECT_EQ(saveWith(account("device-1", "Lyon"), "Bearer " + secret).status, 200);
    EXPECT_EQ(saveWith(account("device-1", "Nice"), "").status, 401);
    // A proposal that is no secret (too short, not hexadecimal) is not taken: the service makes one.
    const Answer weak = saveWith(account("device-2"), "Bearer 1234");
    EXPECT_EQ(weak.status, 201);
    EXPECT_EQ(weak.body.value("account_secret", "").size(), 64u);
    // The header that came with a successful first save is refused now, because the record is
    // bound to the secret the service made and not to the one proposed.
    EXPECT_EQ(saveWith(account("device-2"), "Bearer 1234").status, 401);
}

// Records saved before accounts had secrets: their device claims each once, then needs the secret;
// an operator's revocation opens the claim again.
TEST_F(ServiceHttp, ARecordSavedBeforeSecretsIsClaimedOnceByItsDevice)
{
    // The row names no secret_hash, which is how a record from before secrets looks. The first
    // save of its device may then come without a header and is answered with a secret.
    execute("INSERT INTO accounts (account_id, device_id, record) VALUES ('dupont75', 'device-old', '{}')");
    const Answer claimed = saveWith(account("device-old"), "");
    EXPECT_EQ(claimed.status, 200);
    const std::string secret = claimed.body.value("account_secret", "");
    EXPECT_EQ(secret.size(), 64u);
    EXPECT_EQ(saveWith(account("device-old", "Lyon"), "").status, 401) << "claimed once only";
    EXPECT_EQ(saveWith(account("device-old", "Lyon"), "Bearer " + secret).status, 200);

    // Revoked by account id in a separate process while the service runs. The next save must
    // already find the claim open, so the service cannot rely on a state it read earlier.
    const ToolRun revoke = runTool(builtTool("service/velmora-service"),
                                   {"account", "revoke", "--db", database(), "--id", "dupont75"});
    ASSERT_EQ(revoke.exitCode, 0) << revoke.err;
    const Answer again = saveWith(account("device-old", "Nice"), "");
    EXPECT_EQ(again.status, 200);
    EXPECT_NE(again.body.value("account_secret", ""), secret);
    // The save just before claimed the record again under a new secret, so the old one no longer
    // matches.
    EXPECT_EQ(saveWith(account("device-old"), "Bearer " + secret).status, 401) << "the old secret is gone";
}

TEST_F(ServiceHttp, AccountIdThatCouldLeaveAFolderIsRefused)
{
    // The text with a zero byte is given its length, 6 + 1 + 2 = 9, since it would otherwise end
    // at that byte. Its literal is split because "\075" would be read as one octal escape, the
    // character "=". The last id is one byte over the limit of 64.
    const std::pair<std::string, std::string> cases[] = {
        {"../dupont75", "the field account_id must not hold \"/\""},
        {"a/b", "the field account_id must not hold \"/\""},
        {"..", "the field account_id must not hold \"..\""},
        {"dupont75\n", "the field account_id must not hold control characters"},
        {std::string("dupont\0"
                     "75",
                     9),
         "the field account_id must not hold control characters"},
        {std::string(65, 'a'), "the field account_id must not be longer than 64 bytes"},
    };
    for (const auto& [id, message] : cases) {
        // The other fields stay valid, so the id is the one reason for a refusal, and the message
        // compared below must name it.
        Json record = account("device-1");
        record["account_id"] = id;
        EXPECT_EQ(save(record).body, (Json{{"code", 400}, {"error", message}})) << id;
    }
    EXPECT_EQ(query("SELECT count(*) FROM accounts"), std::vector<std::string>{"0"});
}

TEST_F(ServiceHttp, AccountTextsAreStoredAsTheyCame)
{
    // The device id and the name hold quotes and whole SQL statements. Unless they are passed as
    // data, the save fails or a table is changed, which the two queries at the end would show.
    Json record = account("d'; DROP TABLE accounts; --");
    record["name"] = "O'Brien\"); DELETE FROM shops; --";
    record["town"] = "";
    const Answer answer = save(record);
    ASSERT_EQ(answer.status, 201);

    record["account_id"] = answer.body["result"]; // the one the service formed of the name
    // at(0) throws when no row came back, which fails the test where [] would read past the end.
    // An ordered_json comparison also takes the order of the keys into account.
    EXPECT_EQ(Json::parse(query("SELECT record FROM accounts").at(0)), record);
    EXPECT_EQ(query("SELECT count(*) FROM shops"), std::vector<std::string>{"2"});
}

struct BadRequest {
    const char* name;
    const char* path;
    const char* contentType;
    // A std::string because some rows build their body, such as the 20000 repeated letters, and
    // must own the result.
    std::string body;
    int status;
};

void PrintTo(const BadRequest& row, std::ostream* os)
{
    *os << row.name;
}

class MalformedRequests : public ServiceHttp, public ::testing::WithParamInterface<BadRequest> {};

TEST_P(MalformedRequests, GetAJsonRefusalAndTheServiceGoesOn)
{
    const BadRequest& c = GetParam();
    const Answer answer = post(c.path, c.body, c.contentType);
    EXPECT_EQ(answer.status, c.status);
    EXPECT_EQ(answer.body["code"], c.status);
    EXPECT_TRUE(answer.body["error"].is_string());
    EXPECT_FALSE(answer.body.contains("result"));

    // The same process has to answer a good request after the bad one, so a refusal that ended or
    // blocked the service fails here.
    EXPECT_EQ(verify("roma").status, 200);
    EXPECT_EQ(query("SELECT count(*) FROM accounts"), std::vector<std::string>{"0"});
}

// Removes one field from a record that otherwise has it filled in. The name must match a key
// exactly: erasing an unknown key does nothing, and the row would then send the record whole.
std::string accountWithout(const char* field)
{
    Json record = Json::parse(R"({"name":"a","firstName":"b","adress":"c","town":"d","postalCode":"e",
                                  "phone":"f","mail":"g@h.fr","account_id":"a0","device_id":"x"})");
    record.erase(field);
    return record.dump();
}

// 400 stands for a body that cannot be read or lacks a usable field, 415 for the wrong content
// type, 404 for an unknown path and 413 for size. The oversized account also lacks most fields and
// still expects 413, so size has to be judged before content.
INSTANTIATE_TEST_SUITE_P(
    ServiceHttp, MalformedRequests,
    ::testing::Values(
        BadRequest{"NoKeyCodeField", "/VerifyKeyCode", FormType.c_str(), "code=roma", 400},
        BadRequest{"KeyCodeTwice", "/VerifyKeyCode", FormType.c_str(), "keycode=roma&keycode=napoli", 400},
        BadRequest{"BrokenEscape", "/VerifyKeyCode", FormType.c_str(), "keycode=ro%zzma", 400},
        BadRequest{"TruncatedEscape", "/VerifyKeyCode", FormType.c_str(), "keycode=roma%2", 400},
        BadRequest{"KeyCodeAsJson", "/VerifyKeyCode", JsonType.c_str(), R"({"keycode":"roma"})", 415},
        BadRequest{"AccountAsForm", "/AccountSave", FormType.c_str(), "name=a", 415},
        BadRequest{"NotJson", "/AccountSave", JsonType.c_str(), "name=a", 400},
        BadRequest{"TruncatedJson", "/AccountSave", JsonType.c_str(), R"({"name":"a",)", 400},
        BadRequest{"JsonArray", "/AccountSave", JsonType.c_str(), "[1,2]", 400},
        BadRequest{"EmptyBody", "/AccountSave", JsonType.c_str(), "", 400},
        BadRequest{"InvalidUtf8", "/AccountSave", JsonType.c_str(), "{\"name\":\"\xff\xfe\"}", 400},
        BadRequest{"NoName", "/AccountSave", JsonType.c_str(), accountWithout("name"), 400},
        BadRequest{"NoMail", "/AccountSave", JsonType.c_str(), accountWithout("mail"), 400},
        BadRequest{
            "NumberAsPostalCode", "/AccountSave", JsonType.c_str(),
            R"({"name":"a","firstName":"b","adress":"c","town":"d","postalCode":75011,"phone":"f","mail":"g"})",
            400},
        BadRequest{
            "ObjectAsDeviceId", "/AccountSave", JsonType.c_str(),
            R"({"name":"a","firstName":"b","adress":"c","town":"d","postalCode":"e","phone":"f","mail":"g",)"
            R"("device_id":{"x":1}})",
            400},
        BadRequest{"UnknownPath", "/VerifyKeyCodes", FormType.c_str(), "keycode=roma", 404},
        BadRequest{"OversizedForm", "/VerifyKeyCode", FormType.c_str(), "keycode=" + std::string(20000, 'a'),
                   413},
        BadRequest{"OversizedAccount", "/AccountSave", JsonType.c_str(),
                   R"({"name":")" + std::string(20000, 'a') + R"("})", 413}),
    [](const auto& row) { return std::string(row.param.name); });

TEST_F(ServiceHttp, OperationsAnswerOnlyPost)
{
    for (const char* path : {"/VerifyKeyCode", "/AccountSave"}) {
        const auto result = m_client->Get(path);
        // A result is empty when no answer came; reading its status or body would then be invalid,
        // so the test must stop here.
        ASSERT_TRUE(result);
        EXPECT_EQ(result->status, 405) << path;
        EXPECT_EQ(Json::parse(result->body)["code"], 405);
    }
}

TEST_F(ServiceHttp, BodyLimitIsASetting)
{
    // The limit is given at the start, so the first service has to end before another is started
    // over the same database.
    ASSERT_EQ(m_server->stop(), 0);
    startServer({"--max-body", "64"});
    EXPECT_EQ(verify("roma").status, 200);
    // "keycode=" and 100 letters make 108 bytes, over the limit of 64; "keycode=roma" above has
    // 12.
    EXPECT_EQ(verify(std::string(100, 'r')).status, 413);
}

// Twenty clients that each send a header line every 200 ms, well within any time-out of one read,
// held every worker of a server that gives each connection one.
TEST_F(ServiceHttp, SlowClientsAlongsideDoNotStarveDevices)
{
    const SlowClients slow(m_server->port(), 50, "POST /VerifyKeyCode HTTP/1.1");
    // Without this check the test could pass because the slow clients never connected.
    ASSERT_TRUE(slow.started());
    // Three seconds turn a starved request into a failure instead of a long wait.
    m_client->set_read_timeout(3, 0);
    m_client->set_connection_timeout(3, 0);
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(verify("roma").status, 200) << "request " << i;
}

// Four clients sending 200 MB of header lines each took the service to 1.8 GB, which it kept.
TEST_F(ServiceHttp, EndlessHeadersAreRefusedWithoutTheMemoryStaying)
{
    // The text has neither a colon nor a line end, so repeated sends make one header line that
    // never finishes.
    const std::string line = "X-Big-" + std::string(64 * 1024, 'a');
    for (int attempt = 0; attempt < 4; ++attempt) {
        RawClient client(m_server->port());
        ASSERT_TRUE(client.send("POST /VerifyKeyCode HTTP/1.1\r\nHost: test\r\n"));
        std::size_t total = 0;
        // Ends at 200 MiB or at the first failed send, which is what a service that closes the
        // connection causes. Some bytes may be accepted into socket buffers without being read, so
        // the bound below leaves room for them.
        while (total < 200u * 1024 * 1024 && client.send(line))
            total += line.size();
        EXPECT_LT(total, 32u * 1024 * 1024) << "the service kept reading";
    }
    EXPECT_EQ(verify("roma").status, 200);
    // Read after all four attempts, as memory kept from each would add up. The limit of 128 MiB is
    // below what a single attempt may send, and the check against zero makes sure that a figure
    // was obtained.
    const std::size_t peak = peakMemoryKiB(std::to_string(m_server->processId()));
    EXPECT_GT(peak, 0u);
    EXPECT_LT(peak, 128u * 1024) << "KiB at the peak";
}

TEST_F(ServiceHttp, StopsCleanlyOnTerm)
{
    EXPECT_EQ(verify("roma").status, 200);
    EXPECT_EQ(m_server->stop(), 0);
    // Read after the stop, when the service has written all it will write.
    const std::string log = m_server->errors();
    EXPECT_NE(log.find("POST /VerifyKeyCode 200"), std::string::npos) << log;
}

TEST_F(ServiceHttp, BusyPortIsAFailure)
{
    // The port is the reason for the failure, not the database: SharedDatabase runs two instances
    // over one database, each on its own port.
    const ToolRun run =
        runTool(builtTool("service/velmora-service"),
                {"serve", "--db", database(), "--listen", "127.0.0.1:" + std::to_string(m_server->port())});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.err.find("cannot listen"), std::string::npos) << run.err;
}

} // namespace
} // namespace velmora::test
