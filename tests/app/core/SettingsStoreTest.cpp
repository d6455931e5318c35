// SPDX-License-Identifier: MIT
#include "app/core/SettingsStore.h"

#include "app/core/SettingsKeys.h"
#include "tests/app/core/CoreTestSupport.h"

#include <gtest/gtest.h>

namespace velmora::app {
namespace {

using json = nlohmann::ordered_json;
using test::pathOf;

// Exercises the settings record that SettingsStore holds in memory and mirrors to one JSON file.
// Nearly every test follows the same path: a temporary folder, load(), some sets, then a look at
// the file itself to see what was saved. Two rules run through them: the account id can be set
// only while it is empty, and a file that cannot be used is copied aside before a new one takes
// its place.
TEST(SettingsStore, FirstStartWritesTheFileWithTheFirstRunDefaults)
{
    QTemporaryDir dir;
    SettingsStore store(pathOf(dir));
    store.load();

    const json file = test::readJson(store.filePath());
    // Equality of ordered_json objects depends on the order of the keys, so the defaults are
    // expected in this sequence.
    EXPECT_EQ(file,
              (json{{"IS_PIZZA_DATA_SET", false}, {"PUSH_TOKEN_ID", "#empty#"}, {"ACCOUNT_ID", "#empty#"}}));
    EXPECT_EQ(store.PushNotificationTokenGet(), json("#empty#"));
    // The player id has no default, so it is absent and not "#empty#".
    EXPECT_FALSE(store.getUserDefault(settingsKeys::playerId).has_value());
}

TEST(SettingsStore, EverySetRewritesTheFileAsIndentedJson)
{
    QTemporaryDir dir;
    SettingsStore store(pathOf(dir));
    store.load();
    store.setUserDefault(settingsKeys::dataVersion, 7);

    const std::string bytes = test::readFile(store.filePath());
    EXPECT_EQ(json::parse(bytes).at("DATA_VERSION"), 7);
    // The bytes are searched because parsing would hide the layout: a new line with four spaces
    // before the key.
    EXPECT_NE(bytes.find("\n    \"DATA_VERSION\": 7"), std::string::npos) << bytes;
}

TEST(SettingsStore, SettingSeveralAtOnceSavesOnlyWhenOneChanges)
{
    QTemporaryDir dir;
    SettingsStore store(pathOf(dir));
    store.load();
    store.setUserDefaults({{settingsKeys::dataVersion, 3}, {settingsKeys::accountId, "device-id"}});
    EXPECT_EQ(test::readJson(store.filePath()).at("DATA_VERSION"), 3);
    EXPECT_EQ(store.getUserDefault(settingsKeys::accountId), json("device-id"))
        << "an empty account id takes the first value, as one set does";

    // Removing the file shows whether a save happened: values the store already holds cost none.
    std::filesystem::remove(store.filePath());
    // The store still holds both values, so nothing changes and the removed file must not come
    // back.
    store.setUserDefaults({{settingsKeys::dataVersion, 3}, {settingsKeys::accountId, "device-id"}});
    EXPECT_FALSE(std::filesystem::exists(store.filePath()));

    // Only the images version is new, and that is enough for a save. The whole record is written,
    // so the unchanged data version is back in the file too, while the second account id is
    // refused.
    store.setUserDefaults({{settingsKeys::dataVersion, 3},
                           {settingsKeys::imagesVersion, 4},
                           {settingsKeys::accountId, "other"}});
    const json file = test::readJson(store.filePath());
    EXPECT_EQ(file.at("DATA_VERSION"), 3);
    EXPECT_EQ(file.at("IMAGES_VERSION"), 4);
    EXPECT_EQ(file.at("ACCOUNT_ID"), "device-id") << "the account id is written once";
}

TEST(SettingsStore, AccountIdIsWrittenOnlyWhileEmptyOrUnset)
{
    struct Case {
        const char* name;
        std::optional<json> before;
        json set;
        json after;
    };
    // "#empty#" stands for no id. It gives way to a real one but cannot replace one, so a stored
    // id cannot be cleared this way.
    const Case cases[] = {
        {"unset takes the value", std::nullopt, "acc-1", "acc-1"},
        {"#empty# takes the value", "#empty#", "acc-1", "acc-1"},
        {"a stored id stays", "acc-1", "acc-2", "acc-1"},
        {"a stored id is not emptied", "acc-1", "#empty#", "acc-1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir dir;
        // The file has to exist before load(). Without it the store starts from its first-run
        // defaults.
        if (c.before)
            test::writeFile(pathOf(dir) / SettingsStore::FileName, json{{"ACCOUNT_ID", *c.before}}.dump());
        SettingsStore store(pathOf(dir));
        store.load();
        store.setUserDefault(settingsKeys::accountId, c.set);
        EXPECT_EQ(store.getUserDefault(settingsKeys::accountId), c.after);
        EXPECT_EQ(test::readJson(store.filePath()).at("ACCOUNT_ID"), c.after);
    }
}

TEST(SettingsStore, RefusedAccountIdStillSavesTheStore)
{
    QTemporaryDir dir;
    SettingsStore store(pathOf(dir));
    store.load();
    store.setUserDefault(settingsKeys::accountId, "acc-1");
    // Emptying the file behind the store's back makes a save visible: "acc-1" can only return if
    // the record is written from memory. A single set therefore saves even when the value is
    // refused, unlike the set of several values, which skips the save when nothing changes.
    test::writeFile(store.filePath(), "{}");

    store.setUserDefault(settingsKeys::accountId, "acc-2");
    EXPECT_EQ(test::readJson(store.filePath()).at("ACCOUNT_ID"), "acc-1");
}

TEST(SettingsStore, LoadingReplacesTheRecordInMemory)
{
    QTemporaryDir dir;
    SettingsStore store(pathOf(dir));
    store.load();
    store.setUserDefault(settingsKeys::playerId, "player");
    test::writeFile(store.filePath(), R"({"IS_PIZZA_DATA_SET": true, "CURRENT_PIZZA_KEY_CODE": "42"})");

    store.load();
    // The player id set before is gone, and the first-run defaults are not mixed into a file that
    // could be read: the push token is absent.
    EXPECT_EQ(store.values(), (json{{"IS_PIZZA_DATA_SET", true}, {"CURRENT_PIZZA_KEY_CODE", "42"}}));
}

TEST(SettingsStore, UnreadableFileIsKeptAsideAndTheStoreStartsAsOnFirstRun)
{
    // The list and the text are valid JSON, but the record has to be an object, so they count as
    // unreadable just like the torn and the empty file.
    const std::pair<const char*, std::string> cases[] = {
        {"torn mid-write", R"({"ACCOUNT_ID": "acc-1", "IS_PIZ)"},
        {"a list", R"(["ACCOUNT_ID", "acc-1"])"},
        {"a text", R"("acc-1")"},
        {"empty", ""},
    };
    for (const auto& [name, bytes] : cases) {
        SCOPED_TRACE(name);
        QTemporaryDir dir;
        test::writeFile(pathOf(dir) / SettingsStore::FileName, bytes);
        SettingsStore store(pathOf(dir));
        store.load();

        EXPECT_EQ(store.getUserDefault(settingsKeys::isPizzaDataSet), json(false));
        EXPECT_EQ(store.getUserDefault(settingsKeys::accountId), json("#empty#"));
        EXPECT_TRUE(test::readJson(store.filePath()).is_object());
        ASSERT_FALSE(store.lastUnreadableCopy().empty());
        EXPECT_EQ(store.lastUnreadableCopy().filename(), "UserDefaultData.json.unreadable-1");
        // The copy has to hold the original bytes, so it must be taken before the defaults are
        // written over the file.
        EXPECT_EQ(test::readFile(store.lastUnreadableCopy()), bytes);
    }
}

TEST(SettingsStore, EachUnreadableFileGetsItsOwnCopy)
{
    QTemporaryDir dir;
    SettingsStore store(pathOf(dir));
    // The same store loads twice. After the first load the file holds fresh defaults, which
    // "second" then replaces, and the next free number keeps the first copy from being
    // overwritten.
    for (const char* bytes : {"first", "second"}) {
        test::writeFile(store.filePath(), bytes);
        store.load();
    }
    EXPECT_EQ(test::readFile(pathOf(dir) / "UserDefaultData.json.unreadable-1"), "first");
    EXPECT_EQ(test::readFile(pathOf(dir) / "UserDefaultData.json.unreadable-2"), "second");
}

TEST(SettingsStore, IdsWithBytesThatAreNotUtf8AreSavedWithoutThrowing)
{
    // A device id comes from the platform and an account id from the service: neither is ours to trust.
    const std::pair<const char*, const char*> cases[] = {
        {settingsKeys::playerId, "device-\xff\xfe-42"},
        {settingsKeys::accountId, "acc-\xc3(-7"},
    };
    // The bytes FF and FE never occur in UTF-8, and C3 must be followed by a continuation byte,
    // which "(" is not. By default the JSON library throws when it writes such a text, so saving
    // has to replace the bad bytes instead.
    for (const auto& [key, value] : cases) {
        SCOPED_TRACE(key);
        QTemporaryDir dir;
        SettingsStore store(pathOf(dir));
        store.load();
        ASSERT_NO_THROW(store.setUserDefault(key, value));
        EXPECT_EQ(store.lastError(), "");

        const json file = test::readJson(store.filePath());
        ASSERT_TRUE(file.at(key).is_string());
        EXPECT_NE(file.at(key).get<std::string>().find("\xef\xbf\xbd"), std::string::npos)
            << "invalid bytes become U+FFFD";
        EXPECT_EQ(file.at("IS_PIZZA_DATA_SET"), false) << "the rest of the store is written too";
    }
}

TEST(SettingsStore, UnwritableDirectoryKeepsTheValuesInMemory)
{
    QTemporaryDir dir;
    // The store does not create its folder, so each write fails here while reads are answered from
    // memory.
    SettingsStore store(pathOf(dir) / "missing-folder");
    store.load();
    store.setUserDefault(settingsKeys::playerId, "player");

    EXPECT_EQ(store.getUserDefault(settingsKeys::playerId), json("player"));
    // A set returns normally even though nothing was saved. The explicit save reports the failure,
    // and lastError() names the file.
    EXPECT_FALSE(store.UserDefaultSave());
    EXPECT_NE(store.lastError().find("UserDefaultData.json"), std::string::npos) << store.lastError();
}

} // namespace
} // namespace velmora::app
