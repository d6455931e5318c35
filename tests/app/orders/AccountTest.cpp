// SPDX-License-Identifier: MIT
#include "app/core/ErrorCodeMessage.h"
#include "app/core/Events.h"
#include "app/core/SettingsKeys.h"
#include "engine/io/JsonFile.h"
#include "tests/app/orders/OrdersPeers.h"

namespace velmora::test {
namespace {

using json = nlohmann::ordered_json;
using app::ErrorCodeMessage;

// The town is present but empty, and such a record is accepted. Leaving the key out altogether is
// what gets a record refused, as the NoTown row shows.
json customer(const std::string& name, const std::string& postalCode)
{
    return {{"name", name},
            {"firstName", "Jeanne"},
            {"adress", "3 rue Haute"},
            {"town", ""},
            {"postalCode", postalCode},
            {"phone", "0600000000"},
            {"mail", "jeanne@example.org"}};
}

class AccountTest : public OrdersPeers {
protected:
    app::MyAccountData& account() { return orders().myAccountData(); }
    // Read from the settings at each call, so it shows the id a save has stored and not the one
    // the test passed in.
    std::string accountId() const { return app->dataContext().settings().text(app::settingsKeys::accountId); }

    /// Saves as the account screen does (the id formed first), then dismisses the message.
    std::optional<json> save(const json& record, const std::string& formedId)
    {
        // The formed id has to be in the settings before the save starts. The save may then
        // replace it, so tests read accountId() again afterwards.
        app->dataContext().setUserDefault(app::settingsKeys::accountId, formedId);
        std::optional<json> result;
        // Counted before the call, so that the wait below ends on a new message and not on one
        // left by an earlier save.
        const std::size_t shown = errors->messages.size();
        account().saveMyAccountASync(record, [&result](const json& r) { result = r; });
        if (!settle([&] { return errors->messages.size() > shown; }))
            return std::nullopt;
        // The result is read after the dismissal, so an answer that is handed over when the dialog
        // closes is still caught.
        errors->dismiss();
        return result;
    }
};

TEST_F(AccountTest, TheFirstSaveKeepsTheServicesIdAndARestartRestoresTheAccount)
{
    // With this id the save creates an account. The save at the end of the test runs with a real
    // one and reports an update instead.
    start({.accountId = "#empty#"});
    const auto saved = save(customer("Martin", "13001"), "martin13");
    ASSERT_TRUE(saved);
    // The inner parentheses are needed: the preprocessor does not treat braces as grouping, so the
    // comma inside them would split the macro's arguments.
    EXPECT_EQ(*saved, (json{{"success", true}}));
    EXPECT_EQ(errors->messages.back(), text(ErrorCodeMessage::myaccountcreated));
    const std::string id = accountId();
    // Searching backwards from position 0 can match just at the start, which makes this a prefix
    // test. The stored id begins with the formed one but may carry more after it.
    EXPECT_EQ(id.rfind("martin13", 0), 0u) << id;
    const auto file = engine::io::readJsonFile(account().accountFile(id));
    ASSERT_TRUE(file.ok()) << file.error;
    EXPECT_EQ(file.value["account_id"], id);
    EXPECT_EQ(file.value["device_id"], "test-device");
    EXPECT_EQ(file.value["push_token"], "player-1");
    EXPECT_TRUE(account().personDataLoaded);

    restart();
    // The restart replaces the application's objects, so the account is fetched anew. Its person
    // data stays unloaded until loadData() reads the stored file.
    EXPECT_FALSE(orders().myAccountData().personDataLoaded);
    loadData();
    EXPECT_TRUE(account().personDataLoaded);
    EXPECT_EQ(account().personData.adressName, "Martin");
    EXPECT_EQ(account().personData.adressPostalCode, "13001");

    // save() first writes "someone-else" into the settings, so the existing id must be put back by
    // the save itself for the last check to hold.
    const auto updated = save(customer("Martin", "13002"), "someone-else");
    ASSERT_TRUE(updated);
    EXPECT_EQ(errors->messages.back(), text(ErrorCodeMessage::myaccountupdated));
    EXPECT_EQ(accountId(), id) << "a saved account keeps its id";
}

// Both customers form "bernard33", and their postal codes differ, so the id is the one thing that
// could clash.
TEST_F(AccountTest, TwoDevicesFormingTheSameIdGetDifferentIds)
{
    start({.accountId = "#empty#", .deviceId = "device-a"});
    ASSERT_TRUE(save(customer("Bernard", "33000"), "bernard33"));
    const std::string first = accountId();

    // The second start gets its own documents folder, so the first device's account file is not
    // there to be found.
    docs = docs.parent_path() / "second-device";
    std::filesystem::create_directories(docs);
    start({.accountId = "#empty#", .deviceId = "device-b"});
    ASSERT_TRUE(save(customer("Bernard", "33100"), "bernard33"));
    const std::string second = accountId();
    EXPECT_NE(first, second);
    EXPECT_TRUE(std::filesystem::exists(account().accountFile(second)));
}

struct InvalidCase {
    const char* name;
    const char* missing; ///< a field left out, or nullptr
    const char* mail;
    const char* messageKey;
};

class InvalidAccount : public AccountTest, public ::testing::WithParamInterface<InvalidCase> {};

// A refusal must answer the caller, show one message and leave the settings as they were, without
// the waiting dialog coming up.
TEST_P(InvalidAccount, IsRefusedBeforeAnythingIsSent)
{
    start({.accountId = "#empty#"});
    json record = customer("Petit", "69001");
    if (GetParam().missing)
        record.erase(GetParam().missing);
    // Set in each row. The rows with a missing field carry a well-formed address, so the missing
    // field alone explains their message.
    record["mail"] = GetParam().mail;
    int waiting = 0;
    // The subscription must outlive the save, as it counts the waiting dialogs. A count of zero at
    // the end shows that the save stopped before that step.
    engine::Subscription shown(runtime.events(), app::events::showWaitingDialog,
                               [&waiting](const engine::Event&) { ++waiting; });
    std::optional<json> result;
    account().saveMyAccountASync(record, [&result](const json& r) { result = r; });
    // There is no settle() here: the refusal is already shown when the call returns.
    ASSERT_EQ(errors->messages.size(), 1u);
    EXPECT_EQ(errors->messages[0], app->dataContext().getText(GetParam().messageKey));
    errors->dismiss();
    // The callback still runs, with an empty value, so a caller waiting for an answer can tell a
    // refusal from {"success": false}.
    ASSERT_TRUE(result);
    EXPECT_TRUE(result->empty());
    EXPECT_EQ(waiting, 0);
    EXPECT_EQ(accountId(), "#empty#");
}

// The last two rows have every field and fail on the address alone: one has no at sign, the other
// a single letter after the dot.
INSTANTIATE_TEST_SUITE_P(
    Records, InvalidAccount,
    ::testing::Values(
        InvalidCase{"NoPhone", "phone", "a@b.fr", "accountValidationError"},
        InvalidCase{"NoTown", "town", "a@b.fr", "accountValidationError"},
        InvalidCase{"MailWithoutAt", nullptr, "jeanne.example.org", "accountValidationEmailError"},
        InvalidCase{"OneCharacterAfterTheDot", nullptr, "a@b.c", "accountValidationEmailError"}),
    [](const ::testing::TestParamInfo<InvalidCase>& row) { return std::string(row.param.name); });

TEST_F(AccountTest, TextThatIsNotUtf8IsSentAllTheSame)
{
    start({.accountId = "#empty#"});
    // 0xE9 is é in Latin-1 and is not valid UTF-8 on its own. The JSON library's dump() throws on
    // such text by default, so a save that serialized the record that way would never answer.
    json record = customer("Dupr\xE9", "75011");
    record["adress"] = "3 rue de l'\xC9glise";
    const auto saved = save(record, "dupre75");
    ASSERT_TRUE(saved) << "the save answered";
    EXPECT_EQ(*saved, (json{{"success", true}}));
}

TEST_F(AccountTest, AServiceThatCannotBeReachedStoresNothing)
{
    // The first endpoint is the service and the second the storage. Just the service is down here.
    start({.accountId = "#empty#"}, Endpoints{deadEndpoint(), runningPeers().storage});
    const auto saved = save(customer("Roux", "31000"), "roux31");
    ASSERT_TRUE(saved);
    EXPECT_EQ(*saved, (json{{"success", false}}));
    EXPECT_EQ(errors->messages.back(), text(ErrorCodeMessage::myaccountfailed));
    // Looked up under the formed id, since no service answered with another one.
    EXPECT_FALSE(std::filesystem::exists(account().accountFile("roux31")));
    EXPECT_FALSE(account().personDataLoaded);
}

TEST_F(AccountTest, AnAccountFileWithSomeFieldsFillsThemOnly)
{
    start({.accountId = "lina75"});
    writeDeviceFile("velmora/v1.0/consumers/lina75.json", R"({"name": "Lina", "town": "Paris"})");
    loadData();
    EXPECT_EQ(account().personData.adressName, "Lina");
    EXPECT_EQ(account().personData.adressCity, "Paris");
    // Two fields were filled, yet the account does not count as loaded, because the file lacks the
    // others.
    EXPECT_FALSE(account().personDataLoaded);
}

TEST_F(AccountTest, TheDeliveryAreaMatchesThePostalCodeInAnyCase)
{
    start();
    // The middle entry has "CP" and no "cp". It must be passed over without stopping the search,
    // as the match comes after it.
    const json areas =
        json::parse(R"([{"cp": "75011", "extraPrice": 0}, {"CP": "x"}, {"cp": "B1000", "extraPrice": 2.5}])");
    // Lower case against the "B1000" of the list: the comparison ignores case, and the match
    // brings its own extra price.
    account().personData.adressPostalCode = "b1000";
    const auto match = account().isCityInDeliveryArea(areas);
    EXPECT_TRUE(match.inArea);
    EXPECT_EQ(match.extraPrice, 2.5);
    account().personData.adressPostalCode = "13001";
    EXPECT_FALSE(account().isCityInDeliveryArea(areas).inArea);
    EXPECT_FALSE(account().isCityInDeliveryArea(json::array()).inArea);
}

} // namespace
} // namespace velmora::test
