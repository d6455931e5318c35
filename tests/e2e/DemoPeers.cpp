// SPDX-License-Identifier: MIT
#include "tests/e2e/DemoPeers.h"

#include "shop/S3ContentStore.h"
#include "tests/support/TestPaths.h"

#include <fstream>

namespace velmora::test {

namespace fs = std::filesystem;

namespace {

const char* const PaymentSecret = "sk_sandbox_velmora_local";
const char* const PushKey = "velmora-push-sandbox-e2e-key";
const char* const PushAppId = "00000000-0000-4000-8000-000000000001";

} // namespace

// A failed start is kept as text in m_error instead of being reported here. start() can return
// false without a text, for instance when the temporary folder is not valid, and the fallback
// keeps the error from staying empty then.
DemoPeers::DemoPeers()
{
    if (!start() && m_error.empty())
        m_error = "the demo did not start";
}

// The consoles stop first: this body runs before the members are destroyed, so the storage and the
// service outlive the processes that use them. Each console gets up to five seconds to end by
// itself before it is killed. After a failed start the list holds just the consoles that were
// launched.
DemoPeers::~DemoPeers()
{
    for (auto& [shop, watch] : m_watches) {
        watch->terminate();
        if (!watch->waitForFinished(5000))
            watch->kill();
    }
}

// The order follows what each step needs from the one before: the storage gives its endpoint and
// keys, the shops are registered in the database before the service opens it, the ports must be
// known before the configuration files are written, and both files must exist before a shop is
// published and watched. The first failure returns at once and leaves what already runs to the
// destructor.
bool DemoPeers::start()
{
    if (!m_dir.isValid() || !m_storage.start(&m_error))
        return false;
    m_store =
        std::make_unique<shop::S3ContentStore>(shop::StorageConfig{.accessKeyId = m_storage.accessKeyId(),
                                                                   .secretAccessKey = m_storage.secret(),
                                                                   .endpoint = m_storage.endpoint(),
                                                                   .protocol = S3Peer::protocol()});
    const fs::path shops = sourceDir() / "demo" / "shops";
    const std::string db = (dir() / "service.db").string();
    for (const char* shop : {"business", "card"}) {
        const Json record = Json::parse(std::ifstream(shops / shop / "shop.json"));
        // A shop may answer to several codes; each is registered by its own run of the tool, with
        // the same shop file and database.
        for (const Json& code : record["codes"]) {
            const ToolRun added = runTool(builtTool("service/velmora-service"),
                                          {"shop", "add", "--db", db, "--code", code.get<std::string>(),
                                           "--from", (shops / shop / "shop.json").string()});
            if (added.exitCode != 0) {
                m_error = "cannot register " + code.get<std::string>() + ": " + added.err;
                return false;
            }
        }
    }
    // The sandboxes and the web service take their keys from the environment, as the demo hands them.
    qputenv("VELMORA_PAYMENT_SECRET_KEY", PaymentSecret);
    // These go into the test process's own environment, which a child copies when it starts, so
    // they must be set before the processes below are created.
    qputenv("VELMORA_PUSH_REST_KEY", PushKey);
    qputenv("VELMORA_STORAGE_ACCESS_KEY_ID", QByteArray::fromStdString(m_storage.accessKeyId()));
    qputenv("VELMORA_STORAGE_SECRET", QByteArray::fromStdString(m_storage.secret()));
    m_payment.emplace(builtTool("service/sandboxes/velmora-payment-sandbox"),
                      std::vector<std::string>{"--publishable-key", "pk_sandbox_velmora_local", "--record",
                                               recordFile("payment").string()});
    m_push.emplace(builtTool("service/sandboxes/velmora-push-sandbox"),
                   std::vector<std::string>{"--record", recordFile("push").string()});
    // Checked ahead of the other peers because the push port becomes one of the service's
    // arguments. The payment port is needed only for the configuration, so that check can wait for
    // the common loop.
    if (!m_push->isReady()) {
        m_error = "the push sandbox did not start: " + m_push->errors();
        return false;
    }
    // The app holds no push key nor storage key: the web service notifies the shops and signs the
    // app's storage requests for it.
    const auto local = [](int port) {
        return "http://127.0.0.1:" + std::to_string(port);
    };
    std::vector<std::string> serve = {"serve",
                                      "--db",
                                      db,
                                      "--push-host",
                                      local(m_push->port()),
                                      "--push-app-id",
                                      PushAppId,
                                      "--storage-endpoint",
                                      m_storage.endpoint()};
    if (const engine::S3Protocol signing = S3Peer::protocol(); signing.signature == engine::S3Signature::V4)
        serve.insert(serve.end(), {"--storage-signature", "v4", "--storage-region", signing.region});
    m_service.emplace(builtTool("service/velmora-service"), serve);
    for (ServerProcess* server : {&*m_service, &*m_payment, &*m_push})
        if (!server->isReady()) {
            m_error = "a peer did not start: " + server->errors();
            return false;
        }

    // The signature the storage checks, for the consoles' own requests; the app's go through the service.
    const Json protocol = S3Peer::protocolSettings();
    // One storage peer serves as all three endpoints, and the probe aims at its port too.
    Json config = {{"webService", {{"url", local(m_service->port())}}},
                   {"storage",
                    {{"mode", "service"},
                     {"endpoint", m_storage.endpoint()},
                     {"publicEndpoint", m_storage.endpoint()},
                     {"regionalPublicEndpoint", m_storage.endpoint()}}},
                   {"probe", {{"host", "127.0.0.1"}, {"port", m_storage.port()}}},
                   {"push",
                    {{"mode", "service"},
                     {"registrationAppId", PushAppId},
                     {"messageAppId", PushAppId},
                     {"senderProjectNumber", "000000000000"}}},
                   {"payment",
                    {{"host", local(m_payment->port())},
                     {"publishableKey", "pk_sandbox_velmora_local"},
                     {"currency", "eur"}}},
                   {"store", {{"iosAppId", "0000000000"}, {"androidPackageName", "app.velmora.customer"}}}};
    // The unnamed stream closes at the end of the statement, so the file is complete before a tool
    // is started on it.
    std::ofstream(configFile()) << config.dump(2);
    // The consoles' configuration is a copy taken after the app's file is written, so the keys
    // added below stay out of the app's file.
    Json shopConfig = config;
    shopConfig["storage"].erase("mode");
    shopConfig["storage"]["accessKeyId"] = m_storage.accessKeyId();
    shopConfig["storage"]["secretAccessKey"] = m_storage.secret();
    // The protocol's settings are merged in by name and replace a storage setting of the same
    // name.
    shopConfig["storage"].update(protocol);
    // The card-charging key is the console's alone.
    shopConfig["payment"]["secretKey"] = PaymentSecret;
    std::ofstream(shopConfigFile()) << shopConfig.dump(2);

    for (const char* shop : {"business", "card"}) {
        const ToolRun published =
            runTool(builtTool("shop/velmora-shop"),
                    {"publish", "--config", shopConfigFile().string(), "--shop", (shops / shop).string()});
        if (published.exitCode != 0) {
            m_error = std::string("cannot publish the ") + shop + " shop: " + published.err;
            return false;
        }
        // The two shops answer differently, so tests can meet both outcomes: "business" accepts an
        // order, "card" proposes a period with "+30".
        QStringList policy = {"--auto", "accept"};
        if (std::string(shop) == "card")
            policy = {"--auto", "propose", "--period", "+30"};
        auto watch = std::make_unique<QProcess>();
        // With the channels merged, the console's error messages also reach watchOutput(), which
        // reads standard output alone.
        watch->setProcessChannelMode(QProcess::MergedChannels);
        watch->start(QString::fromStdString(builtTool("shop/velmora-shop").string()),
                     QStringList{"orders", "watch"} + policy +
                         QStringList{"--delay", "200", "--interval", "300", "--config",
                                     QString::fromStdString(shopConfigFile().string()), "--shop",
                                     QString::fromStdString((shops / shop).string())});
        // This waits for the process to be launched, not for its first look at the orders.
        if (!watch->waitForStarted(10000)) {
            m_error = std::string("the order console of the ") + shop + " shop did not start";
            return false;
        }
        m_watches.emplace_back(shop, std::move(watch));
    }
    return true;
}

fs::path DemoPeers::recordFile(const std::string& sandbox) const
{
    return dir() / (sandbox + ".jsonl");
}

// The file is read again from its start on each call, so the list covers everything recorded so
// far. A file that does not exist yet gives an empty list.
std::vector<DemoPeers::Json> DemoPeers::recorded(const std::string& sandbox) const
{
    std::vector<Json> entries;
    std::ifstream file(recordFile(sandbox));
    for (std::string line; std::getline(file, line);)
        if (!line.empty())
            entries.push_back(Json::parse(line));
    return entries;
}

std::vector<std::string> DemoPeers::keys(const std::string& prefix) const
{
    return m_store->list(prefix).keys;
}

// A failed request and an absent object both give null. A body that is not JSON gives a discarded
// value instead of an exception, which is_discarded() tells apart from null.
DemoPeers::Json DemoPeers::object(const std::string& key) const
{
    const shop::StoreResult got = m_store->get(key);
    if (!got.ok || !got.found)
        return nullptr;
    return Json::parse(got.body, nullptr, false);
}

std::string DemoPeers::watchOutput(const std::string& shop, const std::string& awaited)
{
    for (auto& [name, watch] : m_watches) {
        if (name != shop)
            continue;
        // Reading empties the process's buffer, so the text is gathered here across calls. Text
        // awaited a second time is therefore found in the earlier output at once.
        std::string& printed = m_printed[shop];
        // Up to 100 waits of 100 ms, about ten seconds. The output is returned even when the
        // awaited text never came, so the caller has to check it. An empty awaited text matches
        // immediately and nothing new is read.
        for (int tries = 0; tries < 100 && printed.find(awaited) == std::string::npos; ++tries) {
            watch->waitForReadyRead(100);
            printed += watch->readAllStandardOutput().toStdString();
        }
        return printed;
    }
    return {};
}

} // namespace velmora::test
