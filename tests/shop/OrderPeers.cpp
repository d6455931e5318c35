// SPDX-License-Identifier: MIT
#include "tests/shop/OrderPeers.h"

#include "tests/shop/ShopFixture.h"
#include "tests/support/SandboxCard.h"

#include <fstream>

namespace velmora::test {

using Json = nlohmann::ordered_json;

// Builds the surroundings for tests of the order tools: a local storage peer, a payment sandbox
// process and a shop folder on disk, joined by one configuration file. The peers start first
// because the configuration needs their endpoint and port. The store client opened last works on
// the same storage as the tools, so the helpers can put messages and read back answers. Charges
// are read from the file the sandbox records, not from what a tool prints.
void OrderPeers::SetUp()
{
    ASSERT_TRUE(m_dir.isValid());
    std::string error;
    ASSERT_TRUE(m_peer.start(&error)) << error;
    m_payment.emplace(builtTool("service/sandboxes/velmora-payment-sandbox"),
                      std::vector<std::string>{"--record", recordFile().string()});
    ASSERT_TRUE(m_payment->isReady()) << m_payment->errors();
    Json config = {{"storage",
                    {{"accessKeyId", m_peer.accessKeyId()},
                     {"secretAccessKey", m_peer.secret()},
                     {"endpoint", m_peer.endpoint()}}},
                   {"payment",
                    {{"host", "http://127.0.0.1:" + std::to_string(m_payment->port())},
                     {"publishableKey", "pk_sandbox_velmora_local"},
                     {"secretKey", "sk_sandbox_velmora_local"}}}};
    config["storage"].update(S3Peer::protocolSettings());
    // This merges whole top-level sections: a "storage" or "payment" returned here would replace
    // the one built above.
    config.update(moreConfiguration());
    writeText(configFile(), config.dump());
    writeShopFixture(shopDir(), "1002");
    writeText(shopDir() / "shop.json", R"({"id": "1002", "global_event_folder": "orders-1002"})");
    writeText(shopDir() / "pizzeria_stripe.json",
              R"({"stripe_id": ")" + FixtureShopAccount + R"(", "subscription": "standard"})");
    m_store.emplace(shop::StorageConfig{m_peer.accessKeyId(), m_peer.secret(), m_peer.endpoint(), "velmora",
                                        S3Peer::protocol()});
}

void OrderPeers::putMessage(const std::string& name, const std::string& body)
{
    // A failed assertion leaves this helper, not the calling test, which runs on and is marked as
    // failed.
    ASSERT_TRUE(m_store->put(FixtureEventFolder + name, body, {"application/json", false}).ok);
}

std::vector<std::string> OrderPeers::keys(const std::string& prefix)
{
    const shop::ListResult listed = m_store->list(prefix);
    EXPECT_TRUE(listed.ok) << listed.error;
    return listed.keys;
}

std::string OrderPeers::bytesOf(const std::string& key)
{
    const shop::StoreResult got = m_store->get(key);
    EXPECT_TRUE(got.found) << key;
    return got.body;
}

Json OrderPeers::object(const std::string& key)
{
    // With exceptions off, text that is not JSON gives a discarded value instead of throwing.
    return Json::parse(bytesOf(key), nullptr, false);
}

std::string OrderPeers::cardToken()
{
    const std::string token = sandboxCardToken(m_payment->port());
    EXPECT_FALSE(token.empty());
    return token;
}

std::vector<Json> OrderPeers::charges() const
{
    std::vector<Json> found;
    // If the file cannot be opened, the loop does not run and the result is empty.
    std::ifstream file(recordFile());
    for (std::string line; std::getline(file, line);) {
        const Json entry = Json::parse(line);
        if (entry["path"] == "/v1/charges")
            found.push_back(entry);
    }
    return found;
}

} // namespace velmora::test
