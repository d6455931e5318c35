// SPDX-License-Identifier: MIT
#include "tests/app/content/sync/SyncPeers.h"

#include "app/content/sync/ContentVersions.h"
#include "app/core/ErrorCodeMessage.h"
#include "app/core/Events.h"
#include "app/core/SettingsKeys.h"
#include "engine/archive/ZipWriter.h"
#include "shop/Publisher.h"
#include "shop/ShopFolder.h"
#include "tests/support/EventWait.h"
#include "tests/support/TestPaths.h"

#include <QCoreApplication>

#include <fstream>
#include <sstream>

namespace velmora::test {

namespace fs = std::filesystem;
using json = nlohmann::ordered_json;

// Builds the surroundings of the synchronization tests: a storage peer and a web service shared by
// the suite, and for each test an app over its own documents folder. A test prepares the device's
// files and the published archives, calls build(), runs the network with settle() and then reads
// the event log, the recorded errors or the device's files. A problem in the suite's setup is kept
// in s_startError, and SetUp() fails the test with it. The peers are static, so shops registered
// and objects stored by one test are still there for the next.
void RecordingErrors::showError(const std::string& message, Dismissed dismissed)
{
    // Goes out before the message is recorded, so a listener to this event still finds the
    // recorder as it was before this error.
    m_events.dispatch(app::events::hideAllDialogs);
    messages.push_back(message);
    m_dismissed = std::move(dismissed);
    isVisible = true;
}

void RecordingErrors::dismiss()
{
    isVisible = false;
    // The action is taken out and the member cleared before the call, since the action may itself
    // lead to showError(). Clearing afterwards would wipe the action of that new dialog.
    Dismissed action = std::move(m_dismissed);
    m_dismissed = {};
    if (action)
        action();
}

EventLog::EventLog(engine::EventBus& events)
{
    using namespace app::events;
    // The subscriptions are members and their handlers capture `this`, so the log must stay where
    // it is while they last. An event not named here leaves no trace in `names`, and count() gives
    // 0 for it.
    for (const char* name :
         {showPlaceCodeDialog, showWaitingDialog, hideWaitingDialog, hideAllDialogs, onLoadData, goToHomePage,
          showProgressPopup, progressPopupStepUp, progressPopupProgressUp, removeProgressPopup,
          showLoadingPopup, removeLoadingPopup})
        m_subscriptions.emplace_back(events, name, [this](const engine::Event& event) {
            names.push_back(event.name);
            if (event.name == app::events::showProgressPopup)
                progressSteps.push_back(event.fields.number("steps"));
        });
}

int EventLog::count(const std::string& name) const
{
    return static_cast<int>(std::count(names.begin(), names.end(), name));
}

std::vector<std::string> EventLog::milestones() const
{
    std::vector<std::string> kept;
    // The popup's step-ups stay in the result; only its finer progress events are dropped.
    for (const std::string& name : names)
        if (name != app::events::showLoadingPopup && name != app::events::removeLoadingPopup &&
            name != app::events::progressPopupProgressUp)
            kept.push_back(name);
    return kept;
}

// Each step needs the one before, so the first failure returns early and leaves the later pointers
// null.
void SyncPeers::SetUpTestSuite()
{
    s_peer = new S3Peer();
    if (!s_peer->start(&s_startError))
        return;
    s_serviceDir = new QTemporaryDir();
    const std::string db = (fs::path(s_serviceDir->path().toStdString()) / "service.db").string();
    const fs::path demoShop = sourceDir() / "demo" / "shops" / "business";
    // The shop is registered in the database file before the service is started on that same file.
    const ToolRun added =
        runTool(builtTool("service/velmora-service"),
                {"shop", "add", "--code", "demo", "--from", (demoShop / "shop.json").string(), "--db", db});
    if (added.exitCode != 0) {
        s_startError = "cannot register the demo shop: " + added.err;
        return;
    }
    s_service = new ServerProcess(builtTool("service/velmora-service"), {"serve", "--db", db});
    if (!s_service->isReady()) {
        s_startError = "the web service did not start: " + s_service->errors();
        return;
    }
    s_store = std::make_unique<shop::S3ContentStore>(shop::StorageConfig{.accessKeyId = s_peer->accessKeyId(),
                                                                         .secretAccessKey = s_peer->secret(),
                                                                         .endpoint = s_peer->endpoint(),
                                                                         .protocol = S3Peer::protocol()});
    const auto folder = shop::loadShopFolder(demoShop);
    if (!folder.ok()) {
        s_startError = folder.error;
        return;
    }
    std::ostringstream progress;
    // The publisher's progress goes to a local stream, which keeps it out of the test output.
    const auto published = shop::Publisher(*s_store, "velmora", progress).publish(*folder.folder);
    if (!published.ok)
        s_startError = "cannot publish the demo shop: " + published.error;
}

void SyncPeers::TearDownTestSuite()
{
    // The reverse of the setup: the service ends before the folder with its database is removed,
    // and the peer goes last. After a setup that broke off, the deletes meet null pointers and do
    // nothing. Resetting the pointers keeps a later suite on this fixture from seeing freed
    // objects.
    s_store.reset();
    delete s_service;
    s_service = nullptr;
    delete s_serviceDir;
    s_serviceDir = nullptr;
    delete s_peer;
    s_peer = nullptr;
}

void SyncPeers::SetUp()
{
    ASSERT_TRUE(s_startError.empty()) << s_startError;
    fs::create_directories(docs);
    // The system picks the port, and configuration() reads it from here. A test can close the
    // probe to make the internet look unreachable.
    probe.listen(QHostAddress::LocalHost);
    // The sockets live on Qt's event loop, which no one else runs in a test, so the runtime's pump
    // has to turn it.
    runtime.setPump([] { QCoreApplication::processEvents(); });
}

void SyncPeers::TearDown()
{
    // The content context was built on a reference to the app, so it must go first.
    content.reset();
    app.reset();
}

std::string SyncPeers::deadEndpoint()
{
    // The listener closes on return, which leaves an address whose port was free a moment ago and
    // where a connection is refused.
    QTcpServer closed;
    closed.listen(QHostAddress::LocalHost);
    return "http://127.0.0.1:" + std::to_string(closed.serverPort());
}

SyncPeers::Endpoints SyncPeers::runningPeers() const
{
    // The third field is left at its default, so the app signs its storage requests with its own
    // keys.
    return {"http://127.0.0.1:" + std::to_string(s_service->port()), s_peer->endpoint()};
}

app::Configuration SyncPeers::configuration(const Endpoints& endpoints) const
{
    app::Configuration c;
    c.wsVelmoraURL = endpoints.service;
    c.storage.throughService = endpoints.throughService;
    // With signing through the service the keys stay empty, so a request that bypassed the service
    // could not be signed by the app.
    if (!endpoints.throughService) {
        c.storage.accessKeyId = s_peer->accessKeyId();
        c.storage.secretAccessKey = s_peer->secret();
    }
    c.storage.endpoint = endpoints.storage;
    c.storage.publicEndpoint = endpoints.storage;
    c.storage.regionalPublicEndpoint = endpoints.storage;
    c.storage.protocol = S3Peer::protocol();
    c.probe.host = "127.0.0.1";
    c.probe.port = probe.serverPort();
    c.limits = limits;
    return c;
}

json SyncPeers::configurationFile(const Endpoints& endpoints) const
{
    // Taken from configuration(), so that the built app and the in-process one get the same peers
    // and keys.
    const app::Configuration c = configuration(endpoints);
    json storage = {{"accessKeyId", c.storage.accessKeyId},
                    {"secretAccessKey", c.storage.secretAccessKey},
                    {"endpoint", c.storage.endpoint},
                    {"publicEndpoint", c.storage.publicEndpoint},
                    {"regionalPublicEndpoint", c.storage.regionalPublicEndpoint}};
    // Merges the peer's protocol settings into the object; a key present in both takes the peer's
    // value.
    storage.update(S3Peer::protocolSettings());
    return {{"webService", {{"url", c.wsVelmoraURL}}},
            {"storage", storage},
            {"probe", {{"host", c.probe.host}, {"port", c.probe.port}}},
            {"push",
             {{"registrationAppId", "00000000-0000-4000-8000-000000000001"},
              {"messageAppId", "00000000-0000-4000-8000-000000000001"},
              {"senderProjectNumber", "000000000000"},
              {"restHost", "http://127.0.0.1:9"},
              {"restApiKey", "local"}}},
            {"payment", {{"host", "http://127.0.0.1:9"}, {"publishableKey", "pk_test_local"}}},
            {"store", {{"iosAppId", "0000000000"}, {"androidPackageName", "app.velmora.customer"}}}};
}

void SyncPeers::build(std::optional<Endpoints> endpoints)
{
    // The old pair goes before the log and the error recorder are replaced, since the content
    // context holds on to the recorder. The documents folder is kept, so a second build() acts
    // like a restart of the app on the same device.
    content.reset();
    app.reset();
    // Subscribed before the app exists, so events sent during its start are logged too.
    log = std::make_unique<EventLog>(runtime.events());
    errors = std::make_unique<RecordingErrors>(runtime.events());
    auto plugin = std::make_unique<app::LocalPushPlugin>("player-1");
    // Ownership moves into the setup below; this plain pointer lets tests reach the plugin and is
    // good only as long as the app lives.
    push = plugin.get();
    app::AppContextSetup setup;
    setup.configuration = configuration(endpoints.value_or(runningPeers()));
    setup.documentsDir = docs;
    setup.resourcesDir = resourcesDir();
    setup.device.platformName = "linux";
    setup.device.uiLanguage = "en";
    setup.device.localeLanguage = "en_GB";
    setup.device.uniqueId = "test-device";
    setup.pushPlugin = std::move(plugin);
    app = std::make_unique<app::AppContext>(std::move(setup), runtime, alerts);
    app->startUp();
    // Created between the two halves of the start, so the content side is in place when
    // finishStartUp() runs.
    content = std::make_unique<app::ContentContext>(*app, reports, *errors);
    app->finishStartUp();
}

void SyncPeers::addShop(const std::string& code, const std::string& id)
{
    const std::string db = (fs::path(s_serviceDir->path().toStdString()) / "service.db").string();
    const ToolRun run =
        runTool(builtTool("service/velmora-service"),
                {"shop", "add", "--code", code, "--id", id, "--label", "Shop " + id, "--home-msg",
                 "en=Welcome to " + id, "--event-folder", "orders-" + id, "--db", db});
    // A failed ASSERT leaves only this helper; the calling test runs on, though it is marked as
    // failed.
    ASSERT_EQ(run.exitCode, 0) << run.err;
}

void SyncPeers::putObject(const std::string& bucket, const std::string& key, const std::string& bytes)
{
    // The suite's store serves this bucket. Any other gets a store of its own for the one upload.
    if (bucket == "velmora") {
        const auto put = s_store->put(key, bytes, {});
        ASSERT_TRUE(put.ok) << put.error;
        return;
    }
    shop::S3ContentStore other(shop::StorageConfig{.accessKeyId = s_peer->accessKeyId(),
                                                   .secretAccessKey = s_peer->secret(),
                                                   .endpoint = s_peer->endpoint(),
                                                   .bucket = bucket,
                                                   .protocol = S3Peer::protocol()});
    const auto put = other.put(key, bytes, {});
    ASSERT_TRUE(put.ok) << put.error;
}

void SyncPeers::putArchive(const std::string& shopId, const std::string& kind, long long version,
                           const std::map<std::string, std::string>& files)
{
    // Kind and version name the folder, such as "data3", with the archive beside it as
    // "data3.zip".
    const fs::path sources =
        fs::path(dir.path().toStdString()) / "sources" / (kind + std::to_string(version));
    std::vector<engine::ZipWriter::Entry> entries;
    for (const auto& [name, bytes] : files) {
        fs::create_directories((sources / name).parent_path());
        // The temporary stream is closed at the end of the statement, so the bytes are on disk
        // before the ZIP writer reads them.
        std::ofstream(sources / name, std::ios::binary) << bytes;
        // The entry's name holds the whole path below the documents folder, for example
        // "velmora/v1.0/pizza-shops/7/data/pizzas.json", the same place dataFolder() gives.
        entries.push_back({"velmora/v1.0/pizza-shops/" + shopId + "/" + kind + "/" + name, sources / name});
    }
    const fs::path archive = sources.string() + ".zip";
    const auto written = engine::ZipWriter::write(archive, entries);
    ASSERT_FALSE(written.isError()) << written.message;
    std::ifstream in(archive, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    putObject("velmora",
              "v1.0/pizza-shops/" + shopId + "/content-updates/" +
                  app::contentVersions::archiveName(kind, version),
              bytes.str());
}

void SyncPeers::putVersionFile(const std::string& shopId, const std::string& text)
{
    putObject("velmora", "v1.0/pizza-shops/" + shopId + "/content-updates/content-version.json", text);
}

// The name is pasted into the JSON text as it is, so it must hold nothing that JSON would need
// escaped, such as a quote.
std::map<std::string, std::string> SyncPeers::catalogFiles(const std::string& pizzaName)
{
    return {{"categories.json", R"({"list": [{"id": "pizzas", "title": {"en": "Pizzas"}}]})"},
            {"pizzas.json",
             R"({"profile": "pizza", "variant_type": "list", "products": [{"id": 1, "title": {"en": ")" +
                 pizzaName + R"("}, "price": 9}]})"}};
}

void SyncPeers::publishShop(const std::string& shopId, long long data, long long images,
                            const std::string& pizzaName)
{
    // The version file goes last, so it does not name archives that are yet to be stored. The
    // logo's bytes carry the version, "logo v2" for 2, which shows a test whose images are on the
    // device.
    putArchive(shopId, "data", data, catalogFiles(pizzaName));
    putArchive(shopId, "images", images, {{"pizza-logo.png", "logo v" + std::to_string(images)}});
    putVersionFile(shopId, json{{"data", data}, {"images", images}}.dump());
}

void SyncPeers::deviceAt(const std::string& shopId, long long data, long long images)
{
    const json settings = {
        {app::settingsKeys::isPizzaDataSet, true}, {app::settingsKeys::pushTokenId, "#empty#"},
        {app::settingsKeys::accountId, "#empty#"}, {app::settingsKeys::currentPizzaKeyCode, shopId},
        {app::settingsKeys::dataVersion, data},    {app::settingsKeys::imagesVersion, images},
        {app::settingsKeys::orderStatus, 0}};
    // Replaces the whole file, so settings left by an earlier build() are gone.
    writeDeviceFile("UserDefaultData.json", settings.dump(4));
}

void SyncPeers::writeDeviceFile(const std::string& relative, const std::string& bytes)
{
    fs::create_directories((docs / relative).parent_path());
    std::ofstream(docs / relative, std::ios::binary) << bytes;
}

std::string SyncPeers::deviceFile(const std::string& relative) const
{
    std::ifstream in(docs / relative, std::ios::binary);
    // A missing file gives this marker, which keeps it apart from an empty one, read as "".
    if (!in)
        return "<missing>";
    std::stringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

fs::path SyncPeers::dataFolder(const std::string& shopId) const
{
    return docs / "velmora/v1.0/pizza-shops" / shopId / "data";
}

std::set<std::string> SyncPeers::updatesOnDevice(const std::string& shopId) const
{
    std::set<std::string> names;
    // With the error code a folder that does not exist ends the loop at once and gives an empty
    // set, where the throwing forms would abort the test.
    std::error_code ec;
    for (fs::directory_iterator it(docs / "velmora/v1.0/pizza-shops" / shopId / "content-updates", ec);
         !ec && it != fs::directory_iterator(); it.increment(ec))
        names.insert(it->path().filename().string());
    return names;
}

bool SyncPeers::settle(const std::function<bool()>& done)
{
    const bool reached = waitUntil(done, 20000);
    // One more round delivers what was queued when the condition became true. The result is still
    // the one from the wait.
    QCoreApplication::processEvents();
    return reached;
}

std::string SyncPeers::text(int errorCode) const
{
    return app->dataContext().getText(app::ErrorCodeMessage::keyFor(errorCode));
}

json SyncPeers::setting(const char* key) const
{
    // A setting that is not there comes back as JSON null.
    return app->dataContext().getUserDefault(key).value_or(json());
}

std::vector<std::string> SyncPeers::pizzaTitles() const
{
    std::vector<std::string> titles;
    // A catalog without this category gives an empty list, the same as a category without
    // products.
    const auto category = content->catalog().category("pizzas");
    if (category)
        for (const auto& product : category->products)
            titles.push_back(product->title);
    return titles;
}

} // namespace velmora::test
