// SPDX-License-Identifier: MIT
// velmora-shop publish, end to end: the built binary against the local storage peer.
#include "engine/archive/ZipExtractor.h"
#include "shop/S3ContentStore.h"
#include "tests/shop/ShopFixture.h"
#include "tests/support/S3Peer.h"
#include "tests/support/TestPaths.h"

#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <fstream>

using namespace velmora;
using namespace velmora::test;
namespace fs = std::filesystem;

namespace {

// Runs the built tool as a child process and judges it by its exit code, its output and what
// reaches a local storage server. The fixture gives each test its own server, folder and
// configuration file. One test publishes, reads the objects back through S3ContentStore, unpacks
// the archive and publishes again; the others provoke failures. Exit code 2 stands for a command
// line that is refused, 1 for a run that fails after its arguments were accepted.
struct ToolRun {
    int exitCode = -1;
    std::string out;
    std::string err;
};

// Waits up to two minutes, then collects the exit code and both streams. A timeout or a failed
// start is recorded as a test failure, yet the function still returns what it has.
ToolRun shopTool(const QStringList& arguments)
{
    QProcess process;
    process.start(QString::fromStdString((binaryDir() / "shop/velmora-shop").string()), arguments);
    EXPECT_TRUE(process.waitForFinished(120000));
    return {process.exitCode(), process.readAllStandardOutput().toStdString(),
            process.readAllStandardError().toStdString()};
}

class PublishCommandTest : public ::testing::Test {
protected:
    // The peer has to start before the configuration is written, because the file holds its
    // endpoint. A fatal failure here keeps the test body from running.
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        std::string error;
        ASSERT_TRUE(m_peer.start(&error)) << error;
        nlohmann::ordered_json storage = {{"accessKeyId", m_peer.accessKeyId()},
                                          {"secretAccessKey", m_peer.secret()},
                                          {"endpoint", m_peer.endpoint()}};
        // Merges the protocol keys into the same storage object, beside the credentials.
        storage.update(S3Peer::protocolSettings());
        writeText(configFile(), nlohmann::ordered_json{{"storage", storage}}.dump());
    }

    fs::path dir() const { return m_dir.path().toStdString(); }
    fs::path configFile() const { return dir() / "config.json"; }

    ToolRun publish(const fs::path& shop)
    {
        return shopTool({"publish", "--config", QString::fromStdString(configFile().string()), "--shop",
                         QString::fromStdString(shop.string())});
    }

    shop::StorageConfig storage() const
    {
        // Filled by position, so the values must follow the member order of StorageConfig. Peer
        // and protocol are those of the configuration file, which lets a test read what the tool
        // wrote.
        return {m_peer.accessKeyId(), m_peer.secret(), m_peer.endpoint(), "velmora", S3Peer::protocol()};
    }

    // Protected, as tests stop the peer and read its secret; the folder below is reached through
    // dir().
    S3Peer m_peer;

private:
    // Deletes the folder and its contents when the fixture is destroyed.
    QTemporaryDir m_dir;
};

TEST_F(PublishCommandTest, PublishesTheDemoShopSoThatADeviceCanUnpackIt)
{
    const ToolRun first = publish(sourceDir() / "demo/shops/card");
    ASSERT_EQ(first.exitCode, 0) << first.out << first.err;
    // Storage without a version file counts as version 0, so the first publish yields 1, padded to
    // four digits in the archive name.
    EXPECT_NE(first.out.find("data: version 0 -> 1, uploading data-v0001.zip"), std::string::npos)
        << first.out;
    EXPECT_EQ(first.out.find(m_peer.secret()), std::string::npos);

    shop::S3ContentStore store(storage());
    const auto version = store.get("v1.0/pizza-shops/1002/content-updates/content-version.json");
    ASSERT_TRUE(version.found) << version.error;
    // A raw text match: it relies on compact JSON with data written directly before images.
    EXPECT_NE(version.body.find(R"("data":1,"images":1)"), std::string::npos) << version.body;
    const auto payment = store.get("v1.0/pizza-shops/1002/pizzeria_stripe.json");
    ASSERT_TRUE(payment.found);
    EXPECT_NE(payment.body.find("acct_demo_card_0002"), std::string::npos);
    // This page sits one level above the shop's own folder 1002.
    EXPECT_TRUE(store.get("v1.0/pizza-shops/ppdp.html").found);
    EXPECT_TRUE(store.get("v1.0/pizza-shops/1002/hour_available.json").found);

    const auto archive = store.get("v1.0/pizza-shops/1002/content-updates/data-v0001.zip");
    ASSERT_TRUE(archive.found);
    // The extractor works on paths, so the downloaded body goes to disk first.
    writeText(dir() / "data.zip", archive.body);
    const auto unpacked = engine::ZipExtractor().extract(dir() / "data.zip", dir() / "documents");
    ASSERT_FALSE(unpacked.isError()) << unpacked.message;
    // The folders below documents come from the archive's own entries, which therefore carry the
    // full path.
    EXPECT_TRUE(fs::is_regular_file(dir() / "documents/velmora/v1.0/pizza-shops/1002/data/categories.json"));
    EXPECT_TRUE(
        fs::is_regular_file(dir() / "documents/velmora/v1.0/pizza-shops/1002/data/evening.treat.json"));

    // The same content again must leave the version at 1 rather than raise it to 2.
    const ToolRun again = publish(sourceDir() / "demo/shops/card");
    ASSERT_EQ(again.exitCode, 0) << again.err;
    EXPECT_NE(again.out.find("data: unchanged at version 1"), std::string::npos) << again.out;
    EXPECT_NE(again.out.find("version file: unchanged"), std::string::npos) << again.out;
}

TEST_F(PublishCommandTest, StorageDownFailsWithoutPublishingAVersion)
{
    writeShopFixture(dir() / "shop");
    // Stopped after SetUp has stored its endpoint, so the tool gets a well-formed configuration
    // whose server no longer answers.
    m_peer.stop();
    const ToolRun run = publish(dir() / "shop");
    EXPECT_EQ(run.exitCode, 1);
    // An unreadable version file must not pass for an absent one, which would count as version 0.
    EXPECT_NE(run.err.find("cannot read v1.0/pizza-shops/7/content-updates/content-version.json"),
              std::string::npos)
        << run.err;
}

struct UsageCase {
    const char* name;
    QStringList arguments;
    int exitCode;
    const char* errPart;
};

// GoogleTest finds this by argument lookup and prints the case name in place of the struct's raw
// bytes.
void PrintTo(const UsageCase& c, std::ostream* out)
{
    *out << c.name;
}

// WithParamInterface rather than TestWithParam, because the fixture already derives from Test.
class ShopToolUsage : public PublishCommandTest, public ::testing::WithParamInterface<UsageCase> {};

TEST_P(ShopToolUsage, ExitsWithAClearMessage)
{
    QStringList arguments = GetParam().arguments;
    // The match is case-sensitive, so the option --config stays as it is.
    arguments.replaceInStrings("CONFIG", QString::fromStdString(configFile().string()));
    const ToolRun run = shopTool(arguments);
    EXPECT_EQ(run.exitCode, GetParam().exitCode);
    EXPECT_NE(run.err.find(GetParam().errPart), std::string::npos) << run.err;
}

// Built before any fixture exists, hence the CONFIG placeholder for a path known only at run time.
const UsageCase UsageCases[] = {
    {"NoCommand", {}, 2, "usage: velmora-shop COMMAND"},
    {"UnknownCommand", {"serve"}, 2, "unknown command serve"},
    {"MissingShop", {"publish", "--config", "CONFIG"}, 2, "--shop is required"},
    {"UnknownOption",
     {"publish", "--config", "CONFIG", "--shop", "x", "--force", "1"},
     2,
     "unknown argument --force"},
    {"NoShopFolder",
     {"publish", "--config", "CONFIG", "--shop", "/nonexistent"},
     1,
     "shop.json: cannot be read"},
    {"NoConfiguration", {"publish", "--config", "/nonexistent.json", "--shop", "x"}, 1, "configuration"},
};

// The names become part of the test names, so they must be unique and free of spaces and dashes.
INSTANTIATE_TEST_SUITE_P(ShopTool, ShopToolUsage, ::testing::ValuesIn(UsageCases),
                         [](const auto& row) { return std::string(row.param.name); });

} // namespace
