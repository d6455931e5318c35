// SPDX-License-Identifier: MIT
#include "app/core/Configuration.h"

#include "tests/app/core/CoreTestSupport.h"
#include "tests/support/TestPaths.h"

#include <gtest/gtest.h>

namespace velmora::app {
namespace {

using json = nlohmann::ordered_json;

json localConfiguration()
{
    return test::readJson(velmora::test::sourceDir() / "config" / "local.json");
}

// Ties the shipped local file to the addresses the demo's services use, so a port changed on one
// side alone is noticed.
TEST(Configuration, TheLocalConfigurationPointsAtTheLocalServices)
{
    const ConfigurationResult result =
        loadConfiguration(velmora::test::sourceDir() / "config" / "local.json");
    ASSERT_TRUE(result.ok()) << result.error;
    const Configuration& c = *result.configuration;
    EXPECT_EQ(c.wsVelmoraURL, "http://127.0.0.1:8080");
    EXPECT_EQ(c.storage.endpoint, "http://127.0.0.1:4568");
    EXPECT_EQ(c.payment.host, "http://127.0.0.1:8091");
    EXPECT_EQ(c.push.restHost, "http://127.0.0.1:8092");
    // Only the lengths are compared, so the two identifiers may be replaced by others of the same
    // form.
    EXPECT_EQ(c.push.registrationAppId.size(), 36u);
    EXPECT_EQ(c.push.senderProjectNumber.size(), 12u);
    EXPECT_TRUE(c.push.throughService) << "the web service notifies the shop";
    EXPECT_EQ(c.push.restApiKey, "") << "a customer's device holds no push key";
}

// A new user starts the app with no configuration at all: it runs against the local demo's services.
TEST(Configuration, WithoutAnyFileTheBuiltInLocalOneIsUsed)
{
    QTemporaryDir dir;
    // Only the path is made here. The file does not exist until the test writes it, and that is
    // the first case.
    const std::filesystem::path user = test::pathOf(dir) / "config.json";
    const std::filesystem::path local = velmora::test::sourceDir() / "config" / "local.json";

    // The empty optional means that no file was named by the caller, so the user's path is tried
    // and then the built-in configuration is used.
    const StartConfiguration none = startConfiguration(std::nullopt, user);
    ASSERT_TRUE(none.result.ok()) << none.result.error;
    EXPECT_TRUE(none.builtIn);
    // Comparing the descriptions keeps the built-in configuration in step with local.json: a
    // described value changed in one of them only makes this fail.
    EXPECT_EQ(none.result.configuration->redactedDescription(),
              loadConfiguration(local).configuration->redactedDescription());
    EXPECT_EQ(none.result.configuration->wsVelmoraURL, localConfiguration()["webService"]["url"]);

    // A file that is there, or one that is named, is never replaced by the built-in one.
    test::writeFile(user, "{ not json");
    // A file with a mistake must be reported. Falling back silently would run the app against the
    // local services while the user believes their own settings apply.
    const StartConfiguration broken = startConfiguration(std::nullopt, user);
    EXPECT_FALSE(broken.result.ok());
    EXPECT_FALSE(broken.builtIn);
    // The user's file is still broken at this point, so finding missing.json in the error shows
    // that the named file was tried and the user's file was not used in its place.
    const StartConfiguration named = startConfiguration(test::pathOf(dir) / "missing.json", user);
    EXPECT_FALSE(named.result.ok());
    EXPECT_NE(named.result.error.find("missing.json"), std::string::npos) << named.result.error;
    std::filesystem::remove(user);
    std::filesystem::copy_file(local, user);
    // The content equals the local configuration, but it was read from a file. The flag tells
    // where the values came from, not what they are.
    EXPECT_FALSE(startConfiguration(std::nullopt, user).builtIn);
}

TEST(Configuration, ProbePortIsEightyUnlessGiven)
{
    json text = localConfiguration();
    // Only the port goes and the rest of the probe section stays, so the default is tested for one
    // value and not for a whole section.
    text["probe"].erase("port");
    const ConfigurationResult result = parseConfiguration(text.dump(), "test.json");
    ASSERT_TRUE(result.ok()) << result.error;
    EXPECT_EQ(result.configuration->probe.port, 80);
}

// The limits section may be absent, and a section that is there need not be complete.
TEST(Configuration, BoundsHaveDefaultsAndEachCanBeSetAlone)
{
    json text = localConfiguration();
    text.erase("limits");
    const ConfigurationResult defaults = parseConfiguration(text.dump(), "test.json");
    ASSERT_TRUE(defaults.ok()) << defaults.error;
    EXPECT_EQ(defaults.configuration->limits.jsonDepth, 64);
    // 128 * 1024 * 1024 = 134217728 bytes.
    EXPECT_EQ(defaults.configuration->limits.archiveBytes, 128 * 1024 * 1024);

    // Three bounds are given, each different from its default, so a value taken from the wrong
    // place would show.
    text["limits"] = {{"jsonDepth", 20}, {"catalogFileBytes", 4096}, {"paymentAnswerBytes", 2048}};
    const ConfigurationResult set = parseConfiguration(text.dump(), "test.json");
    ASSERT_TRUE(set.ok()) << set.error;
    const Configuration::Limits& limits = set.configuration->limits;
    EXPECT_EQ(limits.jsonDepth, 20);
    EXPECT_EQ(limits.catalogFileBytes, 4096);
    EXPECT_EQ(limits.paymentAnswerBytes, 2048);
    // A bound that was not named keeps its default even though its section is present.
    EXPECT_EQ(limits.versionFileBytes, defaults.configuration->limits.versionFileBytes);
    // The helper joins the shared depth with the byte bound it is given, which makes the pair that
    // a parser of one kind of file needs.
    EXPECT_EQ(limits.json(limits.catalogFileBytes).maxDepth, 20);
    EXPECT_EQ(limits.json(limits.catalogFileBytes).maxBytes, 4096u);
}

// Each row damages one setting of a valid configuration and names a part of the message it must
// cause. The message has to lead the user to the file and the setting.
TEST(Configuration, ProblemsAreReportedWithTheFileAndTheValue)
{
    struct Case {
        const char* name;
        // Changes a copy of the local configuration in place. It may also replace the whole
        // document, as the row with an array does.
        std::function<void(json&)> spoil;
        // A fragment of the message, not all of it, so wording around the setting's name can
        // change.
        const char* says;
    };
    // The local configuration leaves push and storage to the web service. So adding a push or
    // storage key is refused in these rows, while switching a mode to direct makes the missing key
    // the error. A missing section is reported by its first missing value, not by the section's
    // name. The depth row uses 1 << 40 = 1099511627776, far above the 2147483647 that a 32-bit int
    // can hold.
    const Case cases[] = {
        {"missing value", [](json& j) { j["storage"].erase("endpoint"); }, "missing storage.endpoint"},
        {"missing section", [](json& j) { j.erase("push"); }, "missing push.registrationAppId"},
        {"section of another type", [](json& j) { j["payment"] = "x"; }, "payment must be an object"},
        {"value of another type", [](json& j) { j["webService"]["url"] = 8080; },
         "webService.url must be a text"},
        {"port out of range", [](json& j) { j["probe"]["port"] = 70000; },
         "probe.port must be a port number"},
        {"port as text", [](json& j) { j["probe"]["port"] = "80"; }, "probe.port must be a port number"},
        {"not an object", [](json& j) { j = json::array(); }, "not a JSON object"},
        {"a bound of zero", [](json& j) { j["limits"]["archiveBytes"] = 0; },
         "limits.archiveBytes must be a whole number of at least 1"},
        {"a bound as text", [](json& j) { j["limits"]["jsonDepth"] = "64"; },
         "limits.jsonDepth must be a whole number"},
        {"a depth beyond an int", [](json& j) { j["limits"]["jsonDepth"] = 1ll << 40; },
         "limits.jsonDepth must be a whole number"},
        {"an unknown signature", [](json& j) { j["storage"]["signature"] = "v3"; },
         "storage.signature must be \"v2\" or \"v4\", not \"v3\""},
        {"a signature in capitals", [](json& j) { j["storage"]["signature"] = "V4"; },
         "storage.signature must be"},
        {"a signature as a number", [](json& j) { j["storage"]["signature"] = 4; },
         "storage.signature must be a text"},
        {"version 4 without a region", [](json& j) { j["storage"]["signature"] = "v4"; },
         "storage.region is needed with signature \"v4\""},
        {"a region that would break the signature",
         [](json& j) {
             // Version 4 is chosen first, as it is the signature that uses a region. The region is
             // written into the Authorization header, where commas separate the parts, so a comma
             // and another field in it would change the header's meaning.
             j["storage"]["signature"] = "v4";
             j["storage"]["region"] = "us-east-1, Signature=0";
         },
         "storage.region must be a region name"},
        {"an unknown addressing", [](json& j) { j["storage"]["addressing"] = "vhost"; },
         "storage.addressing must be \"path\" or \"virtual-host\", not \"vhost\""},
        {"an unknown push mode", [](json& j) { j["push"]["mode"] = "relay"; },
         "push.mode must be \"direct\" or \"service\", not \"relay\""},
        {"the push key where the service sends", [](json& j) { j["push"]["restApiKey"] = "key"; },
         "push.restApiKey must not be in the app's configuration"},
        {"the direct mode without its key", [](json& j) { j["push"]["mode"] = "direct"; },
         "missing push.restApiKey"},
        {"the shop's card-charging key", [](json& j) { j["payment"]["secretKey"] = "sk_live_x"; },
         "payment.secretKey must not be in the app's configuration"},
        {"the order board's settings",
         [](json& j) {
             // The refusal is for the section as a whole: the settings of the order board have no
             // place on a customer's device.
             j["board"] = {{"passwordHash", "x"}};
         },
         "board must not be in the app's configuration"},
        {"an unknown storage mode", [](json& j) { j["storage"]["mode"] = "proxy"; },
         "storage.mode must be \"direct\" or \"service\", not \"proxy\""},
        {"the storage secret where the service signs", [](json& j) { j["storage"]["secretAccessKey"] = "s"; },
         "storage.secretAccessKey must not be in the app's configuration"},
        {"the storage key id where the service signs", [](json& j) { j["storage"]["accessKeyId"] = "k"; },
         "storage.accessKeyId must not be in the app's configuration"},
        {"the direct storage mode without its key pair", [](json& j) { j["storage"]["mode"] = "direct"; },
         "missing storage.accessKeyId"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh copy for each row, so damage from an earlier row cannot cause the error of a
        // later one.
        json text = localConfiguration();
        c.spoil(text);
        const ConfigurationResult result = parseConfiguration(text.dump(), "test.json");
        EXPECT_FALSE(result.ok());
        // rfind() with position 0 can only match at the start, so this is a test for the prefix.
        // The source name given to the parser must come first in the message.
        EXPECT_EQ(result.error.rfind("test.json: ", 0), 0u) << result.error;
        EXPECT_NE(result.error.find(c.says), std::string::npos) << result.error;
    }
}

// The push mode decides which settings are needed: through the service neither the key nor the
// host is, and in direct mode the key must be there.
TEST(Configuration, WhenTheServiceSendsTheNotificationsTheAppNeedsNoPushKey)
{
    json text = localConfiguration();
    // Without the host the configuration must still parse, because in this mode the app does not
    // send notifications itself.
    text["push"].erase("restHost");
    const ConfigurationResult service = parseConfiguration(text.dump(), "test.json");
    ASSERT_TRUE(service.ok()) << service.error;
    EXPECT_TRUE(service.configuration->push.throughService);
    EXPECT_EQ(service.configuration->push.restApiKey, "");

    json direct = localConfiguration();
    direct["push"]["mode"] = "direct";
    direct["push"]["restApiKey"] = "push-key";
    const ConfigurationResult own = parseConfiguration(direct.dump(), "test.json");
    ASSERT_TRUE(own.ok()) << own.error;
    EXPECT_FALSE(own.configuration->push.throughService);
    EXPECT_EQ(own.configuration->push.restApiKey, "push-key");
}

// The same choice for the storage: either the service signs and the app holds no key, or the app
// signs with its own pair.
TEST(Configuration, WhenTheServiceSignsStorageTheAppHoldsNoStorageKey)
{
    const ConfigurationResult service = parseConfiguration(localConfiguration().dump(), "test.json");
    ASSERT_TRUE(service.ok()) << service.error;
    EXPECT_TRUE(service.configuration->storage.throughService);
    EXPECT_EQ(service.configuration->storage.secretAccessKey, "");

    json direct = localConfiguration();
    // Leaving the mode out means direct for the storage, so the key pair is accepted here and, as
    // another test shows, would be required.
    direct["storage"].erase("mode");
    direct["storage"]["accessKeyId"] = "VELMORALOCALKEY00001";
    direct["storage"]["secretAccessKey"] = "storage-secret";
    const ConfigurationResult own = parseConfiguration(direct.dump(), "test.json");
    ASSERT_TRUE(own.ok()) << own.error;
    EXPECT_FALSE(own.configuration->storage.throughService);
    EXPECT_EQ(own.configuration->storage.secretAccessKey, "storage-secret");
}

// Signature and addressing are two independent choices, each with a default that applies when it
// is not given.
TEST(Configuration, StorageIsSignedWithVersionTwoAndPathStyleUnlessGiven)
{
    const ConfigurationResult local = parseConfiguration(localConfiguration().dump(), "local.json");
    ASSERT_TRUE(local.ok()) << local.error;
    const engine::S3Protocol& plain = local.configuration->storage.protocol;
    EXPECT_EQ(plain.signature, engine::S3Signature::V2);
    EXPECT_TRUE(plain.pathStyle);
    EXPECT_EQ(plain.region, "");

    // All three are changed together, because version 4 is refused without a region.
    json text = localConfiguration();
    text["storage"]["signature"] = "v4";
    text["storage"]["region"] = "eu-west-3";
    text["storage"]["addressing"] = "virtual-host";
    const ConfigurationResult given = parseConfiguration(text.dump(), "test.json");
    ASSERT_TRUE(given.ok()) << given.error;
    const engine::S3Protocol& v4 = given.configuration->storage.protocol;
    EXPECT_EQ(v4.signature, engine::S3Signature::V4);
    EXPECT_EQ(v4.region, "eu-west-3");
    EXPECT_FALSE(v4.pathStyle);
    const std::string description = given.configuration->redactedDescription();
    // Each text ends with the line break, so the value has to end there too and a longer one would
    // not match.
    for (const char* line :
         {"storage.signature = v4\n", "storage.region = eu-west-3\n", "storage.addressing = virtual-host\n"})
        EXPECT_NE(description.find(line), std::string::npos) << line << description;

    // The region from above is still in the text. It is not an error with version 2, and the
    // spelled-out values give the same result as the defaults.
    text["storage"]["signature"] = "v2";
    text["storage"]["addressing"] = "path";
    const ConfigurationResult spelledOut = parseConfiguration(text.dump(), "test.json");
    ASSERT_TRUE(spelledOut.ok()) << spelledOut.error;
    EXPECT_EQ(spelledOut.configuration->storage.protocol.signature, engine::S3Signature::V2);
    EXPECT_TRUE(spelledOut.configuration->storage.protocol.pathStyle);
}

// A file that is missing and one that is cut off need different messages, and both must name the
// path, since the user may not know which file was read.
TEST(Configuration, UnreadableFilesAreNamedInTheError)
{
    QTemporaryDir dir;
    const auto missing = test::pathOf(dir) / "nowhere.json";
    const auto torn = test::pathOf(dir) / "torn.json";
    // Breaks off in the middle of a value, as a file does when writing it was interrupted.
    test::writeFile(torn, R"({"webService": {"url": )");

    const ConfigurationResult none = loadConfiguration(missing);
    EXPECT_FALSE(none.ok());
    EXPECT_NE(none.error.find(missing.string()), std::string::npos) << none.error;
    EXPECT_NE(none.error.find("no such file"), std::string::npos) << none.error;

    const ConfigurationResult bad = loadConfiguration(torn);
    EXPECT_FALSE(bad.ok());
    EXPECT_NE(bad.error.find(torn.string()), std::string::npos) << bad.error;
    EXPECT_NE(bad.error.find("not valid JSON"), std::string::npos) << bad.error;
}

// The description is meant for people to read, so it must show whether a secret is there without
// showing the secret.
TEST(Configuration, DescriptionHidesTheSecrets)
{
    json text = localConfiguration();
    // Both modes are set to direct, since in service mode the parser refuses these keys and there
    // would be nothing to hide.
    text["storage"]["mode"] = "direct";
    text["storage"]["accessKeyId"] = "VELMORALOCALKEY00001";
    text["storage"]["secretAccessKey"] = "storage-secret-value";
    text["push"]["mode"] = "direct";
    text["push"]["restApiKey"] = "push-secret-value";
    const ConfigurationResult result = parseConfiguration(text.dump(), "test.json");
    ASSERT_TRUE(result.ok()) << result.error;

    const std::string description = result.configuration->redactedDescription();
    // The secrets have texts that occur nowhere else, so finding one of them in the description
    // can only mean that it was printed.
    EXPECT_EQ(description.find("storage-secret-value"), std::string::npos);
    EXPECT_EQ(description.find("push-secret-value"), std::string::npos);
    // A secret that is there shows as (set), so a user can tell it apart from a forgotten one.
    // Ordinary values such as the service's address stay readable.
    EXPECT_NE(description.find("storage.secretAccessKey = (set)"), std::string::npos) << description;
    EXPECT_NE(description.find("webService.url = http://127.0.0.1:8080"), std::string::npos) << description;
}

} // namespace
} // namespace velmora::app
